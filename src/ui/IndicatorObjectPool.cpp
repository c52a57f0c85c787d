/*
 * Hands out marker widgets from a list of copies of one template, and makes another when all are
 * active and growth is allowed. A returned widget is not reserved: the caller has to activate it,
 * or the next request gets the same one.
 */
#include "ui/IndicatorObjectPool.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ui/Indicator.h"

void IndicatorObjectPool::Start() {
    for (int i = 0; i < pooledAmount; ++i)
        CreatePooledObject();
}

Indicator* IndicatorObjectPool::GetPooledObject() {
    for (Indicator* indicator : pooledObjects) {
        if (!indicator->Active()) return indicator;
    }
    // This can still give null, when the template is missing or has no Indicator.
    if (willGrow) return CreatePooledObject();
    return nullptr;
}

Indicator* IndicatorObjectPool::CreatePooledObject() {
    if (!pooledObject) {
        ReportTemplate("has no widget template");
        return nullptr;
    }
    engine::Node& copy = GetScene().Instantiate(pooledObject, &GetNode(), "Indicator");
    // The widget's own node says whether it is in use, so the marker sits on the copy's root.
    auto* indicator = copy.GetComponent<Indicator>();
    if (indicator == nullptr) {
        ReportTemplate("has a widget template without an Indicator on its root");
        GetScene().Destroy(copy);
        return nullptr;
    }
    // A copy joins the list inactive, which marks it as free.
    indicator->Activate(false);
    pooledObjects.push_back(indicator);
    return indicator;
}

void IndicatorObjectPool::ReportTemplate(const char* problem) {
    if (templateReported) return;
    templateReported = true;
    engine::Log::Error("IndicatorObjectPool: " + GetNode().Name() + " " + problem);
}

// After one visit the service worker has the whole site: the game starts again with no network.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { firstFrame, launchBrowser, openPage, startSite, until, withConsole } from './browser.mjs';

test('the second start needs no network', async () => {
    const site = await startSite();
    const chromium = await launchBrowser();
    let serving = true;
    try {
        const page = await openPage(chromium.browser);
        await withConsole([page], async () => {
            await page.goto(`${site.url}?seconds=600`);
            await firstFrame(page);
            await until(page, 'the service worker to control the page', async () => {
                await navigator.serviceWorker.ready;
                return navigator.serviceWorker.controller !== null;
            });

            // Both: the browser's network is off and nothing answers on the port any more.
            await site.close();
            serving = false;
            await page.setOfflineMode(true);
            await page.reload();
            await firstFrame(page);
            assert.equal(await page.evaluate(() => navigator.onLine), false, 'the page was not offline');
        });
    } finally {
        await chromium.close();
        if (serving) await site.close();
    }
});

// The save in the browser: hiding the page writes the progress to IndexedDB, a reload plays on
// from it, and a second tab on the same site does not start a second game on the same save.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { firstFrame, launchBrowser, openPage, playFor, playScreen, startSite, until, withConsole } from './browser.mjs';

const REFUSED = 'Pyrehunt is already open in another tab. Close it there to play here.';

// What the save holds and a load restores; the rest of the report counts this run only.
function progress(report) {
    return {
        player: report.player,
        tutorial: report.tutorial,
        cages: report.hub.cages,
        pillars: report.hub.pillars,
        zones: report.hub.zones,
    };
}

test('progress written when the page is hidden is there after a reload', async () => {
    const site = await startSite();
    const chromium = await launchBrowser();
    try {
        const page = await openPage(chromium.browser);
        await withConsole([page], async () => {
            await page.goto(`${site.url}?autoplay=1&seconds=600`);
            const fresh = progress(await playScreen(page));
            // The game also saves during play, and a save equal to the stored one writes nothing;
            // so what must have reached IndexedDB is every save asked for up to the hide.
            const before = await page.evaluate(() => {
                const persist = Module.pyrehuntPersist;
                window.persistCalls = 0;
                Module.pyrehuntPersist = () => {
                    window.persistCalls += 1;
                    persist();
                };
                return Module.pyrehuntPersisted;
            });

            // Hidden on the first look that finds the autopilot has got somewhere (a cleared
            // location, the tutorial's next step), in the same task as the report it is compared with.
            const hidden = await until(
                page,
                'the autopilot to make progress',
                (start) => {
                    const report = pyrehuntReport();
                    // Both: the tutorial takes its next step a frame after the level changes.
                    if (report.tutorial.step === start.tutorial.step || report.player.worldLevel === start.player.worldLevel) {
                        return null;
                    }
                    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
                    document.dispatchEvent(new Event('visibilitychange'));
                    return { report, asked: window.persistCalls };
                },
                fresh,
                { timeout: 240_000 }, // about 15 s of play, slow where swiftshader has two cores
            );
            const saved = progress(hidden.report);
            assert.notDeepEqual(saved, fresh, 'nothing to save');
            assert.ok(hidden.asked > 0, 'the game asked for no save');
            await until(page, 'the saves to reach IndexedDB', (n) => Module.pyrehuntPersisted >= n, before + hidden.asked);

            // Without the autopilot, so nothing moves on before the first look.
            await page.goto(`${site.url}?seconds=600`);
            const loaded = progress(await playScreen(page));
            assert.deepEqual(loaded, saved);
        });
    } finally {
        await chromium.close();
        await site.close();
    }
});

test('a second tab is refused and the first plays on', async () => {
    const site = await startSite();
    const chromium = await launchBrowser();
    try {
        const first = await openPage(chromium.browser);
        const pages = [first];
        await withConsole(pages, async () => {
            await first.goto(`${site.url}?seconds=600`);
            await firstFrame(first);

            // The new tab comes to the front; the first is hidden behind it, as on a phone.
            const second = await openPage(chromium.browser);
            pages.push(second);
            await second.goto(`${site.url}?seconds=600`);
            const text = await until(second, '#refused', () => {
                const el = document.getElementById('refused');
                return el && !el.hidden && el.getClientRects().length > 0 ? el.textContent.trim() : null;
            });
            assert.equal(text, REFUSED);
            // Once the wasm is instantiated only the save lock keeps main() from running.
            await until(second, 'the wasm to be ready', () => Module.asm !== undefined);
            await first.bringToFront();
            await playFor(first, 2); // a few seconds for the second to start, were it going to
            const started = await second.evaluate(() => ({
                calledRun: Module.calledRun === true,
                firstFrame: Module.pyrehuntFirstFrameAt !== undefined,
            }));
            assert.deepEqual(started, { calledRun: false, firstFrame: false }, 'the second tab started the game');
            assert.equal(await second.$eval('#loading', (el) => el.hidden), true, 'the second tab still says Loading');
            const held = await first.evaluate(async () => (await navigator.locks.query()).held.map((lock) => lock.name));
            assert.deepEqual(held, ['pyrehunt-save']);
        });
    } finally {
        await chromium.close();
        await site.close();
    }
});

// The game fills the phone's screen at its pixel ratio, in portrait and after turning it to
// landscape, and a finger on the joystick walks the hero in both.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
    PHONE,
    distance,
    drag,
    heroPosition,
    launchBrowser,
    openPage,
    playFor,
    playScreen,
    startSite,
    until,
    withConsole,
} from './browser.mjs';

// In order on one page: the landscape case is the same phone turned, so the game must follow.
// The hero walks up the screen and then back, so he never ends up against the location's edge.
const ORIENTATIONS = [
    { name: 'portrait', viewport: PHONE, drag: -1 },
    { name: 'landscape', viewport: { ...PHONE, width: 640, height: 360, isLandscape: true }, drag: 1 },
];

// The joystick's ring: centred 330 of the layout's 1920 units above the bottom, 360 across; the
// layout scales by the shorter side (1080 units = 360 CSS px) in either orientation.
const RING_FROM_BOTTOM = 110;
const DRAG = 80; // past the ring's edge: full speed ahead
const HOLD_SECONDS = 1.5;
const STILL = 0.05; // world units the hero may settle by with nobody at the joystick
const MIN_WALK = 1;

describe('the game on a phone', () => {
    let site;
    let chromium;
    let page;

    before(async () => {
        site = await startSite();
        chromium = await launchBrowser();
        page = await openPage(chromium.browser, ORIENTATIONS[0].viewport);
        // Bounded, so a page left running by a failed test stops by itself.
        await page.goto(`${site.url}?seconds=300`);
    });

    after(async () => {
        await chromium?.close();
        await site?.close();
    });

    test('reaches the play screen', async () => {
        await withConsole([page], async () => {
            const report = await playScreen(page);
            assert.ok(report.panels.includes('Game'), `panels: ${JSON.stringify(report.panels)}`);
            assert.equal(await page.$eval('#loading', (el) => el.hidden), true, 'the loading text is still shown');
        });
    });

    for (const { name, viewport, drag: direction } of ORIENTATIONS) {
        test(`${name}: the drawing buffer is the screen at the pixel ratio`, async () => {
            await withConsole([page], async () => {
                await page.setViewport(viewport);
                // Once the game has caught up with the canvas' box, the figures must be the phone's.
                const stats = await until(page, 'the game to follow the canvas size', () => {
                    const s = Module.pyrehuntStats;
                    const box = Module.canvas.getBoundingClientRect();
                    return s && s.cssSize[0] === Math.round(box.width) && s.cssSize[1] === Math.round(box.height) ? s : null;
                });
                const want = [viewport.width * viewport.deviceScaleFactor, viewport.height * viewport.deviceScaleFactor];
                assert.deepEqual(stats.cssSize, [viewport.width, viewport.height], 'the canvas does not fill the viewport');
                assert.deepEqual(stats.drawingBuffer, want);
                const canvas = await page.$eval('#canvas', (c) => [c.width, c.height]);
                assert.deepEqual(canvas, want);
            });
        });

        test(`${name}: a finger on the joystick walks the hero`, async () => {
            await withConsole([page], async () => {
                await playScreen(page);
                const before = await heroPosition(page);
                await playFor(page, 0.5);
                const idle = distance(before, await heroPosition(page));
                assert.ok(idle < STILL, `the hero moved ${idle.toFixed(3)} units by himself`);
                const from = { x: viewport.width / 2, y: viewport.height - RING_FROM_BOTTOM };
                await drag(page, from, { x: 0, y: direction * DRAG }, HOLD_SECONDS);
                const walked = distance(before, await heroPosition(page));
                assert.ok(walked > MIN_WALK, `the hero moved ${walked.toFixed(3)} units`);
            });
        });
    }
});

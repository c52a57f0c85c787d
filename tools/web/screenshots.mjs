// node tools/web/screenshots.mjs SITE_DIR OUT_DIR [--seconds S]: serves a built site on 127.0.0.1
// and saves what a phone shows after S seconds (default 8) of ?autoplay=1, held upright (360x640)
// and on its side (640x360), both at device pixel ratio 2, plus the loading screen of the upright
// one: OUT_DIR/loading-portrait.png, portrait.png, landscape.png. Needs tests/web/run --install.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { PHONE, firstFrame, launchBrowser, openPage, until } from '../../tests/web/browser.mjs';
import { serve } from './serve.mjs';

function usage(message) {
    if (message) console.error(`screenshots: ${message}`);
    console.error('usage: node tools/web/screenshots.mjs SITE_DIR OUT_DIR [--seconds S]');
    process.exit(2);
}

const args = process.argv.slice(2);
let seconds = 8;
const secondsAt = args.indexOf('--seconds');
if (secondsAt >= 0) {
    seconds = Number(args[secondsAt + 1]);
    if (!(seconds > 0 && seconds <= 600)) usage(`--seconds wants a number of seconds from 0 to 600, not '${args[secondsAt + 1]}'`);
    args.splice(secondsAt, 2);
}
if (args.length !== 2) usage();
const [site, out] = args;
mkdirSync(out, { recursive: true });

const views = [
    { name: 'portrait', viewport: PHONE, loading: true },
    { name: 'landscape', viewport: { ...PHONE, width: PHONE.height, height: PHONE.width } },
];

const server = await serve(site, { port: 0 });
const { browser, close } = await launchBrowser();
try {
    for (const view of views) {
        const page = await openPage(browser, view.viewport);
        await page.goto(`${server.url}?autoplay=1`);
        await firstFrame(page);
        if (view.loading) await page.screenshot({ path: path.join(out, `loading-${view.name}.png`) });
        // Simulated seconds, not wall time: swiftshader may draw slower than the game's clock.
        await until(page, `${seconds} s of play`, (s) => Module.pyrehuntStats.simulatedSeconds >= s, seconds);
        await page.screenshot({ path: path.join(out, `${view.name}.png`) });
        console.log(`screenshots: ${path.join(out, `${view.name}.png`)}`);
        await page.close();
    }
} finally {
    await close();
    await server.close();
}

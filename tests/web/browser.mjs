// What the browser tests share: the site's server, a headless Chromium with a fresh profile, a
// phone-sized page, and the page's console for the failure message.
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { serve } from '../../tools/web/serve.mjs';

export const PHONE = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Generous: swiftshader draws on the CPU, and CI may have two cores.
const WAIT_MS = 90_000;

export function siteDir() {
    const dir = process.env.PYREHUNT_SITE;
    if (!dir) throw new Error('PYREHUNT_SITE is not set: run tests/web/run SITE_DIR');
    try {
        statSync(path.join(dir, 'index.html'));
    } catch {
        throw new Error(`${dir} holds no index.html: build the site first (scripts/web-build ${dir})`);
    }
    return dir;
}

export function startSite() {
    return serve(siteDir(), { port: 0 });
}

function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
        try {
            return execFileSync('sh', ['-c', 'command -v "$1"', 'sh', name], { encoding: 'utf8' }).trim();
        } catch {
            // try the next name
        }
    }
    throw new Error('no Chromium found on PATH; set CHROMIUM to its path');
}

/** A headless Chromium with its own fresh profile; close() also removes the profile. */
export async function launchBrowser({ extraArgs = [] } = {}) {
    const profile = mkdtempSync(path.join(os.tmpdir(), 'pyrehunt-chromium-'));
    const args = [
        '--headless=new',
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        '--disable-gpu-sandbox',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--disable-quic',
        `--user-data-dir=${profile}`,
        ...extraArgs,
    ];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    let browser;
    try {
        browser = await puppeteer.launch({
            executablePath: findChromium(),
            headless: false, // --headless=new is in args
            pipe: true,
            args,
            defaultViewport: null,
        });
    } catch (err) {
        rmSync(profile, { recursive: true, force: true });
        throw err;
    }
    return {
        browser,
        async close() {
            await browser.close().catch(() => {});
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

/** A page of the phone's size whose console lines are kept for a failure message. */
export async function openPage(browser, viewport = PHONE) {
    const page = await browser.newPage();
    const lines = [];
    page.on('console', (message) => lines.push(`[${message.type()}] ${message.text()}`));
    page.on('pageerror', (err) => lines.push(`[pageerror] ${err.message}`));
    page.on('requestfailed', (request) => lines.push(`[requestfailed] ${request.url()} ${request.failure()?.errorText}`));
    await page.setViewport(viewport);
    page.consoleLines = lines;
    return page;
}

/** Runs body; a failure carries the console of every page given. */
export async function withConsole(pages, body) {
    try {
        return await body();
    } catch (err) {
        const logs = pages
            .map((page, i) => `--- console of page ${i + 1} ---\n${(page.consoleLines || []).slice(-80).join('\n')}`)
            .join('\n');
        err.message = `${err.message}\n${logs}`;
        throw err;
    }
}

/** Waits until fn(arg) in the page returns a truthy value, and returns it. */
export async function until(page, what, fn, arg, { timeout = WAIT_MS } = {}) {
    try {
        const handle = await page.waitForFunction(fn, { timeout, polling: 100 }, arg);
        const value = await handle.jsonValue();
        await handle.dispose();
        return value;
    } catch (err) {
        throw new Error(`waiting for ${what}: ${err.message}`);
    }
}

export function firstFrame(page) {
    return until(page, 'the first frame', () => globalThis.Module?.pyrehuntFirstFrameAt !== undefined);
}

/** The play screen: the report is there, the loading panel has gone and the hero exists. */
export function playScreen(page) {
    return until(page, 'the play screen', () => {
        const report = globalThis.pyrehuntReport?.();
        return report && report.hero !== null && report.panels.length > 0 && !report.panels.includes('Promo')
            ? report
            : null;
    });
}

/** Waits until the game has simulated `seconds` more seconds (frames, not wall time). */
export async function playFor(page, seconds) {
    const start = await page.evaluate(() => Module.pyrehuntStats.simulatedSeconds);
    await until(page, `${seconds} s of play`, (end) => Module.pyrehuntStats.simulatedSeconds >= end, start + seconds);
}

/** A one-finger drag through CDP touch events: press at from, move by (dx, dy), hold, let go. */
export async function drag(page, from, by, holdSeconds) {
    const cdp = await page.createCDPSession();
    const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    try {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from.x, from.y) });
        await playFor(page, 0.1);
        const steps = 2; // through a point on the way, as a finger moves
        for (let i = 1; i <= steps; i++) {
            const x = from.x + (by.x * i) / steps;
            const y = from.y + (by.y * i) / steps;
            await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(x, y) });
        }
        await playFor(page, holdSeconds);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    } finally {
        await cdp.detach().catch(() => {});
    }
}

export function heroPosition(page) {
    return page.evaluate(() => pyrehuntReport().hero.position);
}

export function distance(a, b) {
    return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

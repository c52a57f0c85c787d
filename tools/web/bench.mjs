// Measures the browser build in headless Chromium and prints the figures next to their targets.
//
//   node tools/web/bench.mjs SITE_DIR [--minutes N]
//
// Chromium draws with swiftshader (on the CPU) here, so the frame figures are worse than on a
// phone's GPU; compare runs with each other rather than with a phone.
import { execFileSync } from 'node:child_process';
import { readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants as zlib } from 'node:zlib';
import { firstFrame, launchBrowser, openPage, PHONE, playScreen, until } from '../../tests/web/browser.mjs';
import { serve } from './serve.mjs';

const RUNS = 3;
const THROTTLE = 4;
const AUTOPLAY_SECONDS = 60;
const SLOW_FRAME_MS = 33;

function parseArgs(argv) {
    let site = null;
    let minutes = 1;
    for (let i = 0; i < argv.length; i++) {
        const arg = argv[i];
        if (arg === '--minutes') {
            const value = argv[++i];
            if (!/^\d+(\.\d+)?$/.test(value ?? '') || Number(value) <= 0 || Number(value) > 24 * 60) {
                throw new Error(`--minutes wants a positive number of minutes, not '${value}'`);
            }
            minutes = Number(value);
        } else if (arg.startsWith('-')) {
            throw new Error(`unknown option '${arg}'`);
        } else if (site === null) {
            site = arg;
        } else {
            throw new Error(`one site folder only, not also '${arg}'`);
        }
    }
    if (site === null) throw new Error('which site folder?');
    return { site, minutes };
}

function brotliSize(file) {
    try {
        return execFileSync('brotli', ['-c', file], { maxBuffer: 1 << 30 }).length;
    } catch {
        // Same quality as the brotli tool's default.
        return brotliCompressSync(readFileSync(file), { params: { [zlib.BROTLI_PARAM_QUALITY]: 11 } }).length;
    }
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
const mb = (bytes) => `${(bytes / 1048576).toFixed(1)} MB`;
const ms = (value) => `${value.toFixed(1)} ms`;

async function memory(page) {
    const cdp = await page.createCDPSession();
    try {
        await cdp.send('HeapProfiler.collectGarbage').catch(() => {});
        const heap = await cdp.send('Runtime.getHeapUsage');
        const wasm = await page.evaluate(() => Module.HEAP8.buffer.byteLength);
        return { js: heap.usedSize, wasm };
    } finally {
        await cdp.detach().catch(() => {});
    }
}

// Notes when main() is about to run: the page's Module gets an onRuntimeInitialized on its way in.
function hookStart() {
    let module;
    Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (value) => {
            if (value && !value.onRuntimeInitialized) {
                value.onRuntimeInitialized = () => {
                    window.benchMainAt = performance.now();
                };
            }
            module = value;
        },
    });
}

// When the page had the wasm, when main() started and when the first frame was drawn (ms).
async function startTimes(page) {
    await firstFrame(page);
    return page.evaluate(() => {
        const wasm = performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('/pyrehunt.wasm'));
        return { wasm: wasm ? wasm.responseEnd : NaN, main: window.benchMainAt, first: Module.pyrehuntFirstFrameAt };
    });
}

async function freshFirstFrame(url) {
    const chromium = await launchBrowser();
    try {
        const page = await openPage(chromium.browser, PHONE);
        await page.evaluateOnNewDocument(hookStart);
        await page.goto(url);
        return await startTimes(page);
    } finally {
        await chromium.close();
    }
}

async function reloadFirstFrames(url) {
    const chromium = await launchBrowser();
    try {
        const page = await openPage(chromium.browser, PHONE);
        await page.evaluateOnNewDocument(hookStart);
        await page.goto(url);
        await firstFrame(page);
        // A return visit: the service worker has the files.
        await until(page, 'the service worker', async () => {
            await navigator.serviceWorker.ready;
            return navigator.serviceWorker.controller !== null;
        });
        const times = [];
        for (let i = 0; i < RUNS; i++) {
            await page.reload();
            times.push(await startTimes(page));
        }
        return times;
    } finally {
        await chromium.close();
    }
}

// Times each main-loop iteration (the game's step and drawing) and the gap from one start to the
// next, through emscripten's pre/postMainLoop hooks: the game's loop need not run on animation frames.
function watchFrames(slowMs) {
    const watch = { frames: 0, slowWork: 0, slowGaps: 0 };
    window.benchFrames = watch;
    let start = 0;
    let lastStart = 0;
    Module.preMainLoop = () => {
        start = performance.now();
        if (lastStart !== 0 && start - lastStart > slowMs) watch.slowGaps += 1;
        lastStart = start;
    };
    Module.postMainLoop = () => {
        watch.frames += 1;
        if (performance.now() - start > slowMs) watch.slowWork += 1;
    };
}

async function autoplay(url, minutes, log) {
    const chromium = await launchBrowser();
    try {
        const page = await openPage(chromium.browser, PHONE);
        // Slowed from the start, loading included, as on a slow phone.
        const cdp = await page.createCDPSession();
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
        log(`  ${AUTOPLAY_SECONDS} s of autoplay at ${THROTTLE}x CPU slowdown...`);
        await page.goto(`${url}?autoplay=1&seconds=86400`);
        await playScreen(page);
        const startedAt = Date.now();
        const atStart = await memory(page);
        await page.evaluate(watchFrames, SLOW_FRAME_MS);
        // The frame figures of play alone: loading builds the locations' navigation behind its bar.
        await page.evaluate(() => Module._pyrehunt_reset_stats());
        const deadline = Date.now() + 30 * 60_000;
        let stats;
        for (;;) {
            stats = await page.evaluate(() => Module.pyrehuntStats);
            if (stats.simulatedSeconds >= AUTOPLAY_SECONDS) break;
            if (Date.now() > deadline) throw new Error(`the throttled autoplay did not get through ${AUTOPLAY_SECONDS} s in 30 minutes`);
            await new Promise((resolve) => setTimeout(resolve, 250));
        }
        const frames = await page.evaluate(() => window.benchFrames);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
        await cdp.detach().catch(() => {});

        const waitMs = startedAt + minutes * 60_000 - Date.now();
        if (waitMs > 0) {
            log(`  playing on until ${minutes} min since the start...`);
            await new Promise((resolve) => setTimeout(resolve, waitMs));
        }
        const atEnd = await memory(page);
        const simulated = await page.evaluate(() => Module.pyrehuntStats.simulatedSeconds);
        const wallMinutes = (Date.now() - startedAt) / 60_000;
        return { stats, frames, atStart, atEnd, simulated, wallMinutes };
    } finally {
        await chromium.close();
    }
}

async function main() {
    const { site, minutes } = parseArgs(process.argv.slice(2));
    const files = ['pyrehunt.wasm', 'pyrehunt.js', 'pyrehunt.data'].map((name) => path.join(site, name));
    for (const file of files) statSync(file); // a clear error before any browser starts
    const log = (line) => process.stderr.write(`${line}\n`);
    const server = await serve(site, { port: 0 });
    try {
        log('sizes...');
        const sizes = files.map((file) => ({ name: path.basename(file), raw: statSync(file).size, brotli: brotliSize(file) }));
        log(`first frame, ${RUNS} fresh profiles...`);
        const fresh = [];
        for (let i = 0; i < RUNS; i++) fresh.push(await freshFirstFrame(server.url));
        log(`first frame, ${RUNS} reloads...`);
        const reloads = await reloadFirstFrames(server.url);
        log('autoplay...');
        const play = await autoplay(server.url, minutes, log);

        const wasm = sizes[0];
        const rows = [
            ...sizes.map((s) => [`${s.name}: raw / brotli`, `${kb(s.raw)} / ${kb(s.brotli)}`,
                s === wasm ? '<= 600 KB brotli' : '', s === wasm ? s.brotli <= 600 * 1024 : null]),
            ...[['fresh profile', fresh, 400], ['reload', reloads, 300]].flatMap(([name, runs, target]) => {
                const at = (key) => median(runs.map((run) => run[key]));
                return [
                    [`first frame, ${name} (median of ${RUNS})`, `${ms(at('first'))}  [${runs.map((run) => run.first.toFixed(0)).join(', ')}]`,
                        `<= ${target} ms`, at('first') <= target],
                    [`  of which: wasm fetched at / main() at`, `${ms(at('wasm'))} / ${ms(at('main'))}`, '', null],
                ];
            }),
            [`${THROTTLE}x CPU, ${AUTOPLAY_SECONDS} s autoplay: frame p95`, ms(play.stats.frameMs.p95), '<= 8 ms', play.stats.frameMs.p95 <= 8],
            [`${THROTTLE}x CPU: frame p99 / max`, `${ms(play.stats.frameMs.p99)} / ${ms(play.stats.frameMs.max)}`,
                `<= ${SLOW_FRAME_MS} ms`, play.stats.frameMs.max <= SLOW_FRAME_MS],
            [`${THROTTLE}x CPU: frames over ${SLOW_FRAME_MS} ms (work / gap)`, `${play.frames.slowWork} / ${play.frames.slowGaps} of ${play.frames.frames}`,
                '0', play.frames.slowWork === 0],
            ['memory at start: wasm / JS heap', `${mb(play.atStart.wasm)} / ${mb(play.atStart.js)}`, '', null],
            [`memory after ${play.wallMinutes.toFixed(1)} min (${play.simulated.toFixed(0)} s played): wasm / JS heap`,
                `${mb(play.atEnd.wasm)} / ${mb(play.atEnd.js)}`, 'flat', play.atEnd.wasm === play.atStart.wasm],
        ];
        const width = [0, 1, 2].map((c) => Math.max(...rows.map((r) => r[c].length)));
        const line = (r) => `${r[0].padEnd(width[0])}  ${r[1].padEnd(width[1])}  ${r[2].padEnd(width[2])}  ${r[3] === null ? '' : r[3] ? 'ok' : 'MISSED'}`.trimEnd();
        console.log(line(['measure', 'figure', 'target', true]).replace(/ok$/, ''));
        for (const row of rows) console.log(line(row));
        console.log(`(frame times are the game's own: a frame's step and drawing, ${play.stats.frames} frames; Chromium draws with swiftshader)`);
    } finally {
        await server.close();
    }
}

main().catch((err) => {
    process.stderr.write(`web-bench: ${err.message}\n`);
    process.exit(1);
});

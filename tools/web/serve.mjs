// A tiny static file server for the browser build, on loopback only.
//
//   node tools/web/serve.mjs DIR [--port N] [--host 127.0.0.1]
//
// Port 0 picks a free port. The tests and the benchmark import serve() instead.
import { createReadStream, realpathSync } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
};

// Serving anything but this machine's loopback would publish the build to the network.
function isLoopback(host) {
    return host === 'localhost' || host === '::1' || /^127\.\d{1,3}\.\d{1,3}\.\d{1,3}$/.test(host);
}

function inside(root, candidate) {
    const rel = path.relative(root, candidate);
    return rel === '' || (!rel.startsWith('..') && !path.isAbsolute(rel));
}

// The file under root that a request path names, or null (missing, outside root, not a file).
async function resolveFile(root, urlPath) {
    let decoded;
    try {
        decoded = decodeURIComponent(urlPath);
    } catch {
        return null;
    }
    if (decoded.includes('\0')) return null;
    let candidate = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
    if (!inside(root, candidate)) return null;
    try {
        // realpath: a symbolic link inside DIR must not lead out of it.
        candidate = await realpath(candidate);
        if (!inside(root, candidate)) return null;
        let info = await stat(candidate);
        if (info.isDirectory()) {
            candidate = path.join(candidate, 'index.html');
            info = await stat(candidate);
        }
        return info.isFile() ? { file: candidate, info } : null;
    } catch {
        return null;
    }
}

function plain(res, status, text, extra = {}) {
    res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-cache', ...extra });
    res.end(text + '\n');
}

async function handle(root, req, res) {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
        plain(res, 405, 'Method not allowed', { Allow: 'GET, HEAD' });
        return;
    }
    let urlPath;
    try {
        urlPath = new URL(req.url, 'http://localhost').pathname;
    } catch {
        plain(res, 400, 'Bad request');
        return;
    }
    const found = await resolveFile(root, urlPath);
    if (found === null) {
        plain(res, 404, 'Not found');
        return;
    }
    const { file, info } = found;
    // A validator lets "no-cache" revalidate with a 304 instead of sending the wasm again.
    const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const headers = {
        'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: etag,
        'Last-Modified': info.mtime.toUTCString(),
        'X-Content-Type-Options': 'nosniff',
    };
    if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers);
        res.end();
        return;
    }
    headers['Content-Length'] = info.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
        res.end();
        return;
    }
    const stream = createReadStream(file);
    stream.on('error', () => res.destroy());
    stream.pipe(res);
}

/**
 * Serves the files of dir on host:port (loopback only). Resolves once listening.
 * @returns {Promise<{url: string, port: number, close: () => Promise<void>}>}
 */
export async function serve(dir, { port = 8080, host = '127.0.0.1' } = {}) {
    if (!isLoopback(host)) throw new Error(`serve: host must be a loopback address (127.x.x.x, ::1 or localhost), not '${host}'`);
    if (!Number.isInteger(port) || port < 0 || port > 65535) throw new Error(`serve: bad port '${port}'`);
    let root;
    try {
        root = await realpath(path.resolve(dir));
        if (!(await stat(root)).isDirectory()) throw new Error('not a folder');
    } catch (err) {
        throw new Error(`serve: cannot serve '${dir}': ${err.code === 'ENOENT' ? 'no such folder' : err.message}`);
    }
    const server = http.createServer((req, res) => {
        handle(root, req, res).catch(() => {
            if (!res.headersSent) plain(res, 500, 'Internal error');
            else res.destroy();
        });
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => {
            server.off('error', reject);
            resolve();
        });
    });
    const real = server.address().port;
    const shownHost = host.includes(':') ? `[${host}]` : host;
    return {
        url: `http://${shownHost}:${real}/`,
        port: real,
        close: () =>
            new Promise((resolve) => {
                server.close(() => resolve());
                // Keep-alive connections from a browser would hold close() open.
                server.closeAllConnections();
            }),
    };
}

function usage() {
    return 'usage: node tools/web/serve.mjs DIR [--port N] [--host 127.0.0.1]\n';
}

function parseArgs(argv) {
    let dir = null;
    let port = 8080;
    let host = '127.0.0.1';
    for (let i = 0; i < argv.length; i++) {
        const arg = argv[i];
        if (arg === '--help' || arg === '-h') {
            process.stdout.write(usage());
            process.exit(0);
        } else if (arg === '--port' || arg === '--host') {
            const value = argv[++i];
            if (value === undefined) throw new Error(`${arg} wants a value`);
            if (arg === '--host') host = value;
            else if (/^\d{1,5}$/.test(value) && Number(value) <= 65535) port = Number(value);
            else throw new Error(`--port wants a number from 0 to 65535, not '${value}'`);
        } else if (arg.startsWith('-')) {
            throw new Error(`unknown option '${arg}'`);
        } else if (dir === null) {
            dir = arg;
        } else {
            throw new Error(`one folder only, not also '${arg}'`);
        }
    }
    if (dir === null) throw new Error('which folder to serve?');
    return { dir, port, host };
}

async function main() {
    let options;
    try {
        options = parseArgs(process.argv.slice(2));
    } catch (err) {
        process.stderr.write(`serve: ${err.message}\n${usage()}`);
        process.exit(2);
    }
    let server;
    try {
        server = await serve(options.dir, { port: options.port, host: options.host });
    } catch (err) {
        const why = err.code === 'EADDRINUSE' ? `port ${options.port} is in use (try --port 0)` : err.message;
        process.stderr.write(`${why.startsWith('serve:') ? '' : 'serve: '}${why}\n`);
        process.exit(1);
    }
    const stop = () => server.close().then(() => process.exit(0));
    process.once('SIGINT', stop);
    process.once('SIGTERM', stop);
    // Printed last: whoever waits for this line may signal at once.
    process.stdout.write(`Pyrehunt: ${server.url}\n`);
}

// Run as a program, not when imported by the tests.
const self = fileURLToPath(import.meta.url);
let invoked = null;
try {
    invoked = process.argv[1] ? realpathSync(process.argv[1]) : null;
} catch {
    invoked = null;
}
if (invoked === self) main();

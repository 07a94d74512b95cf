// One measurement of the browser build in headless Chromium, printed as "name value" lines:
//   first   seconds from the page's first navigation to a pressable dice (nothing cached)
//   start   the same for the next visit, as a player's second start: the build cached by
//           the service worker, a save in IndexedDB
//   idle    CPU seconds per second of every Chromium process while the board waits
//   blank   the same for an empty page in the same browser: what Chromium costs anyway
//   phone   the first visit again, nothing cached, over an emulated phone network
//   floor-request, floor-2d, floor-webgl
//           the same for pages of bench/web_floor that do only what a waiting board must
//           each second: ask the time service, and show a new label in a 2D or a WebGL canvas
// Each CPU figure's line goes on with its share by kind of process (browser, renderer,
// gpu-process, utility:NetworkService...).
// node web_measure.mjs URL FLOOR_URL SETTLE_SECONDS QUIET_SECONDS
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, floorUrl, settleText, quietText] = process.argv.slice(2);
const settle = Number(settleText) * 1000;
const quiet = Number(quietText) * 1000;
const ticksPerSecond = 100;

function chromiumPath() {
  if (process.env.HERODICE_CHROMIUM) return process.env.HERODICE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH; set HERODICE_CHROMIUM');
}

// The browser's process and all its descendants: pid to kind and utime + stime in ticks.
function treeTicks(root) {
  const processes = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(entry)) continue;
    try {
      const fields = fs.readFileSync(`/proc/${entry}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      const command = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      const type = command.match(/--type=([a-z-]+)/)?.[1] ?? 'browser';
      const service = command.match(/--utility-sub-type=([a-zA-Z.]+)/)?.[1].split('.').pop();
      processes.set(Number(entry), {
        parent: Number(fields[1]),
        ticks: Number(fields[11]) + Number(fields[12]),
        kind: service ? `${type}:${service}` : type,
      });
    } catch { /* ended meanwhile */ }
  }
  const tree = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, each] of processes) {
      if (!tree.has(pid) && tree.has(each.parent)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  return new Map([...tree].filter((pid) => processes.has(pid)).map((pid) => [pid, processes.get(pid)]));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// "name total kind=share ..." in CPU seconds per second over the quiet time.
async function cpuPerSecond(name, browserPid) {
  const before = treeTicks(browserPid);
  const started = Date.now();
  await sleep(quiet);
  const after = treeTicks(browserPid);
  const seconds = (Date.now() - started) / 1000;
  // A process that ended meanwhile is left out rather than counted negative.
  const byKind = new Map();
  for (const [pid, each] of after) {
    const used = (each.ticks - (before.get(pid)?.ticks ?? 0)) / ticksPerSecond / seconds;
    byKind.set(each.kind, (byKind.get(each.kind) ?? 0) + used);
  }
  const total = [...byKind.values()].reduce((sum, used) => sum + used, 0);
  const shares = [...byKind].filter(([, used]) => used > 0)
    .map(([kind, used]) => `${kind}=${used.toFixed(4)}`);
  console.log(`${name} ${total.toFixed(4)} ${shares.join(' ')}`);
}

const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'herodice-bench-'));
const browser = await puppeteer.launch({ executablePath: chromiumPath(), args, userDataDir: profile });
try {
  const pid = browser.process().pid;
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 640 });
  await page.goto('about:blank');
  await sleep(settle);
  await cpuPerSecond('blank', pid);
  for (const [name, file] of [['floor-request', ''], ['floor-2d', 'label-2d.html'],
    ['floor-webgl', 'label-webgl.html']]) {
    await page.goto(floorUrl + file);
    await sleep(settle / 2);
    await cpuPerSecond(name, pid);
  }

  for (const visit of ['first', 'start']) {
    const started = Date.now();
    await page.goto(url);
    await page.waitForFunction(() => {
      if (typeof Module === 'undefined' || !Module.ccall || !document.body.dataset.started) return false;
      const dice = JSON.parse(Module.ccall('herodice_find', 'string', ['string'], ['dice_btn']));
      return dice.found && dice.shown && dice.interactable;
    }, { polling: 5, timeout: 60000 });
    console.log(`${visit} ${((Date.now() - started) / 1000).toFixed(3)}`);
    // The service worker takes the build in the background on the first visit.
    if (visit === 'first') await sleep(3000);
  }
  await sleep(settle);
  await cpuPerSecond('idle', pid);

  // A first visit over a phone's network, as Lighthouse's mobile audit assumes one (150 ms
  // round trips, 1.6 Mbit/s down, 750 kbit/s up), in a context of its own: nothing cached.
  const phoneContext = await browser.createBrowserContext();
  const phone = await phoneContext.newPage();
  await phone.setViewport({ width: 960, height: 640 });
  const session = await phone.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
  });
  const phoneStarted = Date.now();
  await phone.goto(url);
  await phone.waitForFunction(() => {
    if (typeof Module === 'undefined' || !Module.ccall || !document.body.dataset.started) return false;
    const dice = JSON.parse(Module.ccall('herodice_find', 'string', ['string'], ['dice_btn']));
    return dice.found && dice.shown && dice.interactable;
  }, { polling: 5, timeout: 120000 });
  console.log(`phone ${((Date.now() - phoneStarted) / 1000).toFixed(3)}`);
  await phoneContext.close();
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

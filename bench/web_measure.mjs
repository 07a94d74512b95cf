// One measurement of the browser build in headless Chromium, printed as "name value" lines:
//   first   seconds from the page's first navigation to a pressable dice (nothing cached)
//   start   the same for the next visit, as a player's second start: the build cached by
//           the service worker, a save in IndexedDB
//   idle    CPU seconds per second of every Chromium process while the board waits
//   blank   the same for an empty page in the same browser: what Chromium costs anyway
// node web_measure.mjs URL SETTLE_SECONDS QUIET_SECONDS
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, settleText, quietText] = process.argv.slice(2);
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

// utime + stime of a process and all its descendants, in clock ticks.
function treeTicks(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(entry)) continue;
    try {
      const fields = fs.readFileSync(`/proc/${entry}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push({ pid: Number(entry), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch { /* ended meanwhile */ }
  }
  let total = 0;
  const stack = [root];
  const own = fs.readFileSync(`/proc/${root}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
  total += Number(own[11]) + Number(own[12]);
  while (stack.length > 0) {
    for (const child of children.get(stack.pop()) || []) {
      total += child.ticks;
      stack.push(child.pid);
    }
  }
  return total;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function cpuPerSecond(browserPid) {
  const before = treeTicks(browserPid);
  const started = Date.now();
  await sleep(quiet);
  return (treeTicks(browserPid) - before) / ticksPerSecond / ((Date.now() - started) / 1000);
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
  console.log(`blank ${(await cpuPerSecond(pid)).toFixed(4)}`);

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
  console.log(`idle ${(await cpuPerSecond(pid)).toFixed(4)}`);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

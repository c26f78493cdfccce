// One measurement of the page's frame rate in headless chromium with software WebGL (ANGLE on
// SwiftShader, as on a machine without a GPU), 1280 x 640 at a pixel ratio of 1: frame callbacks
// counted over MEASURE seconds after WARMUP seconds from the first frame, the cores chromium kept busy
// and the peak memory (PSS) of its processes. Prints one JSON line. bench/web/fish-rate runs it.
// Usage: node bench/web/page_rate.mjs URL [WARMUP] [MEASURE]
// Pin it with taskset: chromium inherits the cores, and SwiftShader's worker threads, which give
// themselves every core, are put back on ours every 100 ms.
import fs from 'node:fs';
import {spawnSync} from 'node:child_process';

const [url, warmup = '4', measure = '8'] = process.argv.slice(2);
if (!url) throw new Error('usage: page_rate.mjs URL [WARMUP] [MEASURE]');
const playwright = process.env.CORALWICK_PLAYWRIGHT ||
  new URL('../../build/web/npm/node_modules/playwright-core', import.meta.url).pathname;
const {chromium} = await import(`${playwright}/index.mjs`);

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const statusField = (path, name) => fs.readFileSync(path, 'utf8').match(new RegExp(`^${name}:\\s+(\\S+)`, 'm'))[1];
const ours = statusField('/proc/self/status', 'Cpus_allowed_list');
const parentOf = (pid) => +fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1];

// Every process below this one (chromium and its helpers).
function descendants() {
  const found = [];
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      for (let pid = +name, hops = 0; pid > 1 && hops < 32; ++hops, pid = parentOf(pid))
        if (pid === process.pid) { found.push(+name); break; }
    } catch {}  // gone meanwhile
  }
  return found;
}
const cpuSeconds = (pids) => pids.reduce((sum, pid) => {
  try {
    const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return sum + (+fields[11] + +fields[12]) / 100;
  } catch { return sum; }
}, 0);
const pssMiB = (pids) => pids.reduce((sum, pid) => {
  try { return sum + +fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+)/m)[1] / 1024; }
  catch { return sum; }
}, 0);

let watching = true, peak = 0;
const watcher = (async () => {
  while (watching) {
    const pids = descendants();
    for (const pid of pids) {
      let threads = [];
      try { threads = fs.readdirSync(`/proc/${pid}/task`); } catch { continue; }
      for (const tid of threads) {
        try {
          if (statusField(`/proc/${pid}/task/${tid}/status`, 'Cpus_allowed_list') !== ours)
            spawnSync('taskset', ['-p', '-c', ours, tid], {stdio: 'ignore'});
        } catch {}
      }
    }
    peak = Math.max(peak, pssMiB(pids));
    await sleep(100);
  }
})();

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium', headless: true,
  args: [...(process.getuid() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--ignore-gpu-blocklist',
         '--use-gl=angle', '--use-angle=swiftshader', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const page = await browser.newPage({viewport: {width: 1280, height: 640}, deviceScaleFactor: 1});
  await page.goto(url);
  await page.waitForFunction(() => globalThis.Module?.coralwickPage?.firstFrameAt != null, null,
                             {timeout: 180000, polling: 100});
  await sleep(+warmup * 1000);
  const busyBefore = cpuSeconds(descendants()), wallBefore = Date.now();
  const rate = await page.evaluate((seconds) => new Promise((done) => {
    const stamps = [];
    const tick = (now) => {
      stamps.push(now);
      if (now - stamps[0] < seconds * 1000) return requestAnimationFrame(tick);
      const gaps = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
      done({frames: gaps.length, fps: gaps.length * 1000 / (now - stamps[0]), medianFrameMs: gaps[gaps.length >> 1]});
    };
    requestAnimationFrame(tick);
  }), +measure);
  const cores = (cpuSeconds(descendants()) - busyBefore) / ((Date.now() - wallBefore) / 1000);
  console.log(JSON.stringify({url, fps: +rate.fps.toFixed(2), medianFrameMs: +rate.medianFrameMs.toFixed(1),
                              frames: rate.frames, coresBusy: +cores.toFixed(2), peakPssMiB: Math.round(peak)}));
} finally {
  watching = false;
  await watcher;
  await browser.close();
}

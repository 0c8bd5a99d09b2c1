// What the browser tests share: the local server, Debian's Chromium through playwright-core,
// and the game's page driven by real pointer input at the places the game itself reports.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';

const require = createRequire(import.meta.url);
const modules = process.env.RIMBLADE_WEB_NODE_MODULES ??
  join(process.env.HOME, '.cache/rimblade-web/node/node_modules');
export const { chromium } = require(join(modules, 'playwright-core'));

export const repo = resolve(import.meta.dirname, '../..');
export const buildDir = process.env.RIMBLADE_WEB_BUILD ?? join(repo, 'build/web');
export const shotsDir = join(buildDir, 'shots');
mkdirSync(shotsDir, { recursive: true });

// Serves `folder` cross-origin isolated (or not, for the page's refusal) on a free port.
export async function serve({ isolated = true } = {}) {
  const args = [join(buildDir, 'serve.mjs'), buildDir, '0'];
  const server = spawn(process.execPath, args, {
    env: { ...process.env, RIMBLADE_SERVE_PLAIN: isolated ? '' : '1' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((done, fail) => {
    server.stdout.on('data', (chunk) => {
      const found = /serving (\S+)/.exec(String(chunk));
      if (found) done(found[1]);
    });
    server.on('exit', (code) => fail(new Error(`the server ended with ${code}`)));
  });
  return { url, close: () => server.kill() };
}

export async function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=user-gesture-required', '--no-sandbox', ...extraArgs],
  });
}

// Opens a page that records the game's output lines.
export async function openPage(browser, options = {}) {
  const context = await browser.newContext({
    viewport: options.viewport ?? { width: 540, height: 960 },
    timezoneId: options.timezoneId,
    hasTouch: options.hasTouch ?? false,
  });
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (message) => page.lines.push(message.text()));
  page.on('pageerror', (error) => page.lines.push(`pageerror: ${error.message}`));
  return { context, page };
}

export async function gameState(page, buttons = '') {
  return page.evaluate((names) => (window.rimblade && window.Module && Module.calledRun
    ? window.rimblade.state(names) : {}), buttons);
}

// Waits until `test(state)` holds, looking every few frames; fails with the last state seen.
export async function waitForState(page, test, { buttons = '', timeout = 60000, what = 'state' } = {}) {
  const end = Date.now() + timeout;
  let state = {};
  while (Date.now() < end) {
    state = await gameState(page, buttons);
    if (test(state)) return state;
    await page.waitForTimeout(50);
  }
  throw new Error(`no ${what} within ${timeout} ms; last state ${JSON.stringify(state)}; ` +
                  `last lines:\n${page.lines.slice(-15).join('\n')}`);
}

// A press of the primary pointer at a point the game gave in canvas element pixels.
export async function press(page, point) {
  const box = await page.locator('#canvas').boundingBox();
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  const x = box.x + point.x * box.width / size[0];
  const y = box.y + point.y * box.height / size[1];
  await page.mouse.click(x, y);
}

export async function pressButton(page, name) {
  const state = await gameState(page, name);
  const button = state.buttons?.[name];
  if (!button || button.error) {
    throw new Error(`cannot press ${name}: ${button?.error ?? 'no game'}`);
  }
  await press(page, button);
}

export function storedPrefs(page) {
  return page.evaluate(() => localStorage.getItem('Rimblade/prefs.json'));
}

// The page's own texts (loading, "Turn your phone", a game that did not arrive, another tab) speak the
// game's language: ?lang=, else the browser's languages matched as the game matches them.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openGame, servedPage} from './page.mjs';

const live = servedPage();

// A phone held upright, whose game's download never ends: the loading line and the turn screen stay.
async function uprightWhileLoading(locale, address) {
  const context = await live.browser.newContext({locale, viewport: {width: 360, height: 740}, deviceScaleFactor: 2,
                                                  isMobile: true, hasTouch: true});
  const page = await context.newPage();
  await page.route('**/coralwick.wasm', () => {});
  await page.goto(live.address + address);
  await page.evaluate(() => pageTexts.ready);
  return {context, page};
}

const cases = [
  {locale: 'en-US', address: '?lang=de', lang: 'de', turn: 'Dreh dein Handy', loading: 'Das Aquarium wird gefüllt…'},
  {locale: 'pl-PL', address: '', lang: 'pl', turn: 'Obróć telefon', loading: 'Napełnianie akwarium…'},
  {locale: 'pt-PT', address: '?lang=xx', lang: 'pt-BR', turn: 'Gire o celular', loading: 'Enchendo o aquário…'},
  {locale: 'ja-JP', address: '', lang: 'en', turn: 'Turn your phone', loading: 'Filling the tank…'},
];

for (const {locale, address, lang, turn, loading} of cases) {
  test(`a browser asking for ${locale} at "${address}" is asked to "${turn}" while "${loading}"`, async () => {
    const {context, page} = await uprightWhileLoading(locale, address);
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    assert.match(await page.locator('#turn').innerText(), new RegExp(`^${turn}\\n`));
    assert.equal(await page.locator('#status').textContent(), loading);
    if (process.env.CORALWICK_LANGUAGE_SHOTS)
      await page.screenshot({path: `${process.env.CORALWICK_LANGUAGE_SHOTS}/page_${locale}_turn.png`});
    await context.close();
  });
}

// The catalogue as the game reads it: strings go on over lines, escapes are read, and fuzzy entries,
// entries with a context, plural ones and empty translations are English.
const catalogue = String.raw`msgid ""
msgstr ""
"Language: de\n"

#: a.cpp
msgid ""
"Two "
"lines\n"
"and a \"quote\""
msgstr "Zwei "
"Zeilen\nund ein \"Zitat\""

#, fuzzy
msgid "Guessed"
msgstr "Geraten"

msgctxt "menu"
msgid "Back"
msgstr "Zurück"

msgid "Fish"
msgid_plural "Fishes"
msgstr[0] "Fisch"
msgstr[1] "Fische"

msgid "Empty"
msgstr ""
msgid "Last"
msgstr "Zuletzt"`;

test('the page reads a catalogue as the game does', async () => {
  const context = await live.browser.newContext({locale: 'en-US'});
  const page = await context.newPage();
  await page.route('**/coralwick.wasm', () => {});
  await page.goto(live.address);
  assert.deepEqual(await page.evaluate((text) => pageTexts.parse(text), catalogue),
                   {'Two lines\nand a "quote"': 'Zwei Zeilen\nund ein "Zitat"', 'Last': 'Zuletzt'});
  await context.close();
});

test('a game that did not arrive says so in the page\'s language, with the reason in its place', async () => {
  const context = await live.browser.newContext({locale: 'de-DE'});
  const page = await context.newPage();
  await page.route('**/coralwick.data', (route) => route.abort());
  await page.goto(live.address);
  const unsupported = page.locator('#unsupported');
  await unsupported.waitFor({state: 'visible'});
  assert.equal(await page.locator('#unsupportedTitle').textContent(), 'Coralwick konnte nicht geladen werden');
  assert.match(await page.locator('#unsupportedText').textContent(),
               /^Das Spiel ist nicht angekommen \([^{}]+\)\. Lade die Seite neu/);
  await context.close();
});

test('a second tab is told in its language that the game plays in another', async () => {
  const context = await live.browser.newContext({locale: 'uk-UA'});
  await openGame(context, live.address);
  const second = await context.newPage();
  await second.goto(live.address + '?seed=3');
  const notice = second.locator('#other-tab');
  await notice.waitFor({state: 'visible', timeout: 20000});
  assert.equal(await notice.locator('div').textContent(), 'Coralwick відкрито в іншій вкладці');
  assert.equal(await notice.locator('button').textContent(), 'Грати тут');
  await context.close();
});

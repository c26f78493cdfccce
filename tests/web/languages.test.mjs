// The page speaks the browser's language (navigator.languages), unless its address chooses another
// with ?lang=; the catalogues come with the page's files, and the letters are drawn, not '?'.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openGame, query, servedPage} from './page.mjs';

const live = servedPage();

const cases = [
  {locale: 'de-DE', address: '?seed=3', shop: 'Laden'},
  {locale: 'pt-BR', address: '?seed=3', shop: 'Loja'},
  {locale: 'ja-JP', address: '?seed=3', shop: 'Shop'},  // none of the game's languages: English
  {locale: 'de-DE', address: '?seed=3&lang=ru', shop: 'Магазин'},
];

for (const {locale, address, shop} of cases) {
  test(`a browser asking for ${locale} at ${address} shows the shop button as "${shop}"`, async () => {
    const context = await live.browser.newContext({locale, viewport: {width: 640, height: 320}, deviceScaleFactor: 1});
    const page = await openGame(context, live.address, address);
    assert.equal((await query(page, 'get shopButtonText')).text, shop);
    if (process.env.CORALWICK_LANGUAGE_SHOTS)
      await page.screenshot({path: `${process.env.CORALWICK_LANGUAGE_SHOTS}/web_${locale}_${shop}.png`});
    await context.close();
  });
}

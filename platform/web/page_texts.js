// The page's own texts (loading, "Turn your phone", a browser the game cannot play in, another tab)
// in the language the game speaks: ?lang=CODE, else the first of navigator.languages the game has,
// matched as the game matches them (ui/languages.cpp), else English. The texts are looked up by their
// English in the same catalogue as the game's, po/CODE.po, served beside the page.
//
// Marked texts (tools/make_pot gathers them into po/coralwick.pot):
//   <div data-text>English</div>           an element of the page, translated where it stands;
//   pageText('English {slot}', {slot: v})  a text the page's code shows with pageTexts.show(element, it).
function pageText(english, slots) {
  return {english: english, slots: slots || null};
}

var pageTexts = (function () {
  var languages = ['en', @CORALWICK_PAGE_LANGUAGES@];  // written by the build from po/*.po
  var translations = {};

  // The code of `languages` that `wanted` names ("de-AT" and "de_DE.UTF-8" are "de", "pt" is "pt_BR").
  function match(wanted) {
    var name = String(wanted).split(/[.@]/)[0].toLowerCase().replace(/-/g, '_');
    var language = name.split('_')[0];
    if (!language || name === 'c' || name === 'posix') return null;
    var exact = languages.filter(function (code) { return code.toLowerCase() === name; });
    var same = languages.filter(function (code) { return code.split('_')[0].toLowerCase() === language; });
    return exact[0] || same[0] || null;
  }

  function chosen() {
    var asked = new URLSearchParams(location.search).get('lang');
    if (asked && asked !== 'auto' && match(asked)) return match(asked);
    var preferred = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    for (var i = 0; i < preferred.length; i++)
      if (match(preferred[i])) return match(preferred[i]);
    return 'en';
  }

  // A PO string's text: its quotes off, its escapes read; null when it is not one.
  function unquoted(quoted) {
    if (quoted.length < 2 || quoted[0] !== '"' || quoted[quoted.length - 1] !== '"') return null;
    return quoted.slice(1, -1).replace(/\\(.)/g, function (all, c) {
      return c === 'n' ? '\n' : c === 't' ? '\t' : c === 'r' ? '\r' : c;
    });
  }

  // English -> translation of a catalogue's entries, as the game takes them: not fuzzy, without a
  // context, with a msgid and a msgstr that are not empty; a string may go on over the next lines.
  function parse(text) {
    var found = {};
    var entry = {}, field = null, fuzzyNext = false;
    function finish() {
      if (entry.msgid && entry.msgstr && !entry.fuzzy && entry.msgctxt === undefined) found[entry.msgid] = entry.msgstr;
      entry = {fuzzy: fuzzyNext};
      fuzzyNext = false;
    }
    text.split('\n').forEach(function (line) {
      line = line.trim();
      if (line[0] === '#') {
        if (/^#,.*\bfuzzy\b/.test(line)) fuzzyNext = true;
        return;
      }
      var keyword = /^(msgctxt|msgid|msgid_plural|msgstr(?:\[\d+\])?)\s+(.*)$/.exec(line);
      var value = unquoted(keyword ? keyword[2] : line);
      if (value === null) return;
      if (keyword) {
        field = keyword[1];
        if (field === 'msgctxt' || (field === 'msgid' && entry.msgctxt === undefined) || entry.msgstr !== undefined) finish();
        entry[field] = value;
      } else if (field) {
        entry[field] += value;
      }
    });
    finish();
    return found;
  }

  // A text in the page's language, its {slots} filled in; a plain string is shown as it stands.
  function text(phrase) {
    if (typeof phrase === 'string') return phrase;
    var words = translations[phrase.english] || phrase.english;
    return words.replace(/\{(\w+)\}/g, function (all, name) {
      return phrase.slots && name in phrase.slots ? String(phrase.slots[name]) : all;
    });
  }

  // Shows `phrase` in `element`, and again in the page's language once its catalogue has come.
  function show(element, phrase) {
    element.coralwickText = phrase;
    element.setAttribute('data-text', '');
    element.textContent = text(phrase);
  }

  // Translates the marked elements in `root` (the whole page when none is given).
  function translate(root) {
    (root || document).querySelectorAll('[data-text]').forEach(function (element) {
      if (!element.coralwickText) element.coralwickText = pageText(element.textContent.trim());
      element.textContent = text(element.coralwickText);
    });
  }

  var language = chosen();
  document.documentElement.lang = language.replace('_', '-');
  var ready = language === 'en' ? Promise.resolve() : fetch('po/' + language + '.po').then(function (response) {
    if (!response.ok) throw new Error('answered ' + response.status);
    return response.text();
  }).then(function (catalogue) {
    translations = parse(catalogue);
    translate();
  }).catch(function (error) {
    console.warn('TEXT: po/' + language + '.po cannot be read (' + error.message + '); the page speaks English');
  });

  return {language: language, match: match, parse: parse, text: text, show: show, translate: translate, ready: ready};
})();

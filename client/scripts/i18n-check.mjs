#!/usr/bin/env node
// Key check for the message resources (npm run i18n:check).
//
// Fails, listing each fault, when:
//   - a resource file is not valid JSON or repeats a key inside one object;
//   - a key the code uses (a literal t('ns:path') / i18nKey="ns:path", or an
//     unprefixed literal key in a file whose useTranslation selection is
//     unambiguous) is missing from French or English;
//   - a translation's {{placeholders}} differ from those of its English text.
// Also prints, for information only, the keys each language lacks.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const REQUIRED_LANGUAGES = ['fr', 'en'];
export const REFERENCE_LANGUAGE = 'en';
const PLURAL_SUFFIXES = ['zero', 'one', 'two', 'few', 'many', 'other'];
const PLURAL_SUFFIX = new RegExp(`_(${PLURAL_SUFFIXES.join('|')})$`);

// JSON.parse keeps the last of two equal keys without a word; this parser
// records every repeat with its path instead.
export function parseJsonStrict(text) {
  let i = 0;
  const duplicates = [];
  const fail = (message) => {
    const line = text.slice(0, i).split('\n').length;
    throw new SyntaxError(`${message} at line ${line}`);
  };
  const skipSpace = () => {
    while (i < text.length && ' \t\n\r'.includes(text[i])) i++;
  };
  const setMember = (target, key, value) =>
    Object.defineProperty(target, key, { value, enumerable: true, writable: true, configurable: true });

  function parseString() {
    i++;
    let out = '';
    for (;;) {
      const c = text[i];
      if (c === undefined) fail('Unterminated string');
      if (c === '"') {
        i++;
        return out;
      }
      if (c === '\\') {
        const e = text[i + 1];
        const simple = { '"': '"', '\\': '\\', '/': '/', b: '\b', f: '\f', n: '\n', r: '\r', t: '\t' };
        if (e in simple) {
          out += simple[e];
          i += 2;
        } else if (e === 'u' && /^[0-9a-fA-F]{4}$/.test(text.slice(i + 2, i + 6))) {
          out += String.fromCharCode(parseInt(text.slice(i + 2, i + 6), 16));
          i += 6;
        } else {
          fail('Invalid escape in string');
        }
        continue;
      }
      if (c < ' ') fail('Control character in string');
      out += c;
      i++;
    }
  }

  function parseNumber() {
    const pattern = /-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?/y;
    pattern.lastIndex = i;
    const match = pattern.exec(text);
    if (!match) fail('Invalid number');
    i += match[0].length;
    return Number(match[0]);
  }

  function parseObject(path) {
    i++;
    const out = {};
    const seen = new Set();
    skipSpace();
    if (text[i] === '}') {
      i++;
      return out;
    }
    for (;;) {
      skipSpace();
      if (text[i] !== '"') fail('Expected a property name');
      const key = parseString();
      const keyPath = path ? `${path}.${key}` : key;
      if (seen.has(key)) duplicates.push(keyPath);
      seen.add(key);
      skipSpace();
      if (text[i] !== ':') fail("Expected ':'");
      i++;
      setMember(out, key, parseValue(keyPath));
      skipSpace();
      if (text[i] === ',') {
        i++;
        continue;
      }
      if (text[i] === '}') {
        i++;
        return out;
      }
      fail("Expected ',' or '}'");
    }
  }

  function parseArray(path) {
    i++;
    const out = [];
    skipSpace();
    if (text[i] === ']') {
      i++;
      return out;
    }
    for (;;) {
      out.push(parseValue(`${path}.${out.length}`));
      skipSpace();
      if (text[i] === ',') {
        i++;
        continue;
      }
      if (text[i] === ']') {
        i++;
        return out;
      }
      fail("Expected ',' or ']'");
    }
  }

  function parseValue(path) {
    skipSpace();
    const c = text[i];
    if (c === '{') return parseObject(path);
    if (c === '[') return parseArray(path);
    if (c === '"') return parseString();
    if (c === '-' || (c >= '0' && c <= '9')) return parseNumber();
    for (const [literal, value] of [['true', true], ['false', false], ['null', null]]) {
      if (text.startsWith(literal, i)) {
        i += literal.length;
        return value;
      }
    }
    return fail(c === undefined ? 'Unexpected end of input' : `Unexpected character ${JSON.stringify(c)}`);
  }

  if (text.charCodeAt(0) === 0xfeff) i = 1;
  const value = parseValue('');
  skipSpace();
  if (i < text.length) fail('Unexpected text after the JSON value');
  return { value, duplicates };
}

// Leaves of a resource tree as "a.b.c" → value (list items by index).
export function flattenLeaves(tree, prefix = '', out = new Map()) {
  if (tree !== null && typeof tree === 'object') {
    for (const [key, value] of Object.entries(tree)) {
      flattenLeaves(value, prefix ? `${prefix}.${key}` : key, out);
    }
  } else if (prefix) {
    out.set(prefix, tree);
  }
  return out;
}

export function placeholdersOf(text) {
  const names = new Set();
  for (const match of String(text).matchAll(/\{\{\s*([^}]+?)\s*\}\}/g)) {
    names.add(match[1].split(',')[0].trim());
  }
  return [...names].sort();
}

function nodeAt(tree, path) {
  let node = tree;
  for (const part of path.split('.')) {
    if (node === null || typeof node !== 'object' || !Object.prototype.hasOwnProperty.call(node, part)) return undefined;
    node = node[part];
  }
  return node;
}

// A key is present as a text, a subtree (read with returnObjects) or as any
// of its plural forms.
export function hasKey(tree, path) {
  if (!tree) return false;
  if (nodeAt(tree, path) !== undefined) return true;
  return PLURAL_SUFFIXES.some((suffix) => nodeAt(tree, `${path}_${suffix}`) !== undefined);
}

function lineOf(text, index) {
  return text.slice(0, index).split('\n').length;
}

function selectedNamespaces(source) {
  if (/\bkeyPrefix\b/.test(source)) return null;
  const selections = [];
  const calls = source.matchAll(/useTranslation\(\s*([^)]*?)\s*\)/g);
  for (const [, args] of calls) {
    const first = args.split(/,(?![^[]*\])/)[0].trim();
    if (first === '') {
      selections.push(['common']);
    } else if (/^(['"])[\w-]+\1$/.test(first)) {
      selections.push([first.slice(1, -1)]);
    } else if (/^\[\s*(?:(['"])[\w-]+\1\s*,?\s*)*\]$/.test(first)) {
      selections.push([...first.matchAll(/(['"])([\w-]+)\1/g)].map((m) => m[2]));
    } else {
      return null;
    }
  }
  if (selections.length === 0) return null;
  const [head, ...rest] = selections;
  return rest.every((s) => s.join() === head.join()) ? head : null;
}

// Literal keys used by one source file. Keys built at run time (templates,
// concatenation) are left out; unprefixed keys are kept only when the file's
// namespace selection is unambiguous.
export function extractKeys(source) {
  const selection = selectedNamespaces(source);
  const found = [];
  const add = (raw, index, member) => {
    if (raw.includes('${')) return;
    const colon = raw.indexOf(':');
    const line = lineOf(source, index);
    if (colon > 0) {
      // An unknown namespace prefix is reported as a missing key.
      found.push({ key: raw, namespaces: [raw.slice(0, colon)], path: raw.slice(colon + 1), line });
    } else if (member) {
      // i18n.t('x') reads the default namespace.
      found.push({ key: raw, namespaces: ['common'], path: raw, line });
    } else if (selection) {
      found.push({ key: raw, namespaces: selection, path: raw, line });
    }
  };
  for (const match of source.matchAll(/(?<![\w$])t\(\s*(['"])((?:(?!\1)[^\\\n])+)\1\s*([,)+]?)/g)) {
    if (match[3] === '+' || match[3] === '') continue;
    add(match[2], match.index, source[match.index - 1] === '.');
  }
  for (const match of source.matchAll(/i18nKey=\{?\s*(['"])([^'"\n]+)\1/g)) {
    add(match[2], match.index, false);
  }
  return found;
}

function pluralBase(path) {
  return path.replace(PLURAL_SUFFIX, '');
}

// resources: { [language]: { [namespace]: text of the file } }
// sources: [{ file, text }]
export function checkProject({ resources, sources }) {
  const invalid = [];
  const duplicates = [];
  const missing = [];
  const placeholders = [];
  const trees = {};

  for (const [language, files] of Object.entries(resources)) {
    trees[language] = {};
    for (const [namespace, text] of Object.entries(files)) {
      try {
        const parsed = parseJsonStrict(text);
        trees[language][namespace] = parsed.value;
        for (const path of parsed.duplicates) duplicates.push(`${language}/${namespace}.json: ${path}`);
      } catch (error) {
        invalid.push(`${language}/${namespace}.json: ${error.message}`);
      }
    }
  }

  for (const { file, text } of sources) {
    for (const use of extractKeys(text)) {
      for (const language of REQUIRED_LANGUAGES) {
        const present = use.namespaces.some((ns) => hasKey(trees[language]?.[ns], use.path));
        if (!present) missing.push(`${language}: ${use.key} (${file}:${use.line})`);
      }
    }
  }

  const reference = trees[REFERENCE_LANGUAGE] ?? {};
  for (const [language, tables] of Object.entries(trees)) {
    if (language === REFERENCE_LANGUAGE) continue;
    for (const [namespace, tree] of Object.entries(tables)) {
      const english = flattenLeaves(reference[namespace] ?? {});
      for (const [path, text] of flattenLeaves(tree)) {
        if (typeof text !== 'string') continue;
        const plural = PLURAL_SUFFIX.test(path);
        // Plural forms may word the count out ("One item"), and a language may
        // have forms English lacks: those compare with the English "other".
        const englishText = english.get(path) ?? (plural ? english.get(`${pluralBase(path)}_other`) : undefined);
        if (typeof englishText !== 'string') continue;
        const drop = (names) => (plural ? names.filter((n) => n !== 'count') : names);
        const want = drop(placeholdersOf(englishText));
        const got = drop(placeholdersOf(text));
        if (want.join() !== got.join()) {
          placeholders.push(
            `${language}: ${namespace}:${path} has {${got.join(', ')}} where English has {${want.join(', ')}}`,
          );
        }
      }
    }
  }

  // Information only: keys French or English hold that a language lacks,
  // plural forms counted once since languages need different sets of them.
  const expected = new Set();
  for (const language of REQUIRED_LANGUAGES) {
    for (const [namespace, tree] of Object.entries(trees[language] ?? {})) {
      for (const path of flattenLeaves(tree).keys()) expected.add(`${namespace}:${pluralBase(path)}`);
    }
  }
  const lacking = {};
  for (const [language, tables] of Object.entries(trees)) {
    const own = new Set();
    for (const [namespace, tree] of Object.entries(tables)) {
      for (const path of flattenLeaves(tree).keys()) own.add(`${namespace}:${pluralBase(path)}`);
    }
    lacking[language] = [...expected].filter((key) => !own.has(key)).sort();
  }

  return { faults: { invalid, duplicates, missing, placeholders }, lacking };
}

const SKIPPED_DIRS = new Set(['node_modules', 'dist', 'coverage', 'locales', '.vite']);

function listSources(dir, root, out = []) {
  for (const name of readdirSync(dir)) {
    if (name.startsWith('.')) continue;
    const full = join(dir, name);
    if (statSync(full).isDirectory()) {
      if (!SKIPPED_DIRS.has(name)) listSources(full, root, out);
    } else if (/\.(ts|tsx)$/.test(name) && !/\.test\.(ts|tsx)$/.test(name) && !name.endsWith('.d.ts')) {
      out.push({ file: relative(root, full), text: readFileSync(full, 'utf8') });
    }
  }
  return out;
}

export function loadProject(root) {
  const localesDir = join(root, 'locales');
  const resources = {};
  for (const language of readdirSync(localesDir)) {
    const dir = join(localesDir, language);
    if (!statSync(dir).isDirectory()) continue;
    resources[language] = {};
    for (const name of readdirSync(dir)) {
      if (name.endsWith('.json')) resources[language][name.slice(0, -5)] = readFileSync(join(dir, name), 'utf8');
    }
  }
  return { resources, sources: listSources(root, root) };
}

const LANGUAGE_ORDER = ['fr', 'en', 'es', 'de', 'it', 'ja', 'nl', 'pt-PT', 'pt-BR'];

export function formatReport({ faults, lacking }) {
  const lines = [];
  const rank = (language) => (LANGUAGE_ORDER.includes(language) ? LANGUAGE_ORDER.indexOf(language) : LANGUAGE_ORDER.length);
  const languages = Object.keys(lacking).sort((a, b) => rank(a) - rank(b) || a.localeCompare(b));
  for (const language of languages) {
    const keys = lacking[language];
    lines.push(`${language}: ${keys.length} key(s) lacking${keys.length ? ':' : ''}`);
    for (const key of keys) lines.push(`  ${key}`);
  }
  const sections = [
    ['Invalid resource files', faults.invalid],
    ['Duplicate keys', faults.duplicates],
    ['Keys used by the code but missing', faults.missing],
    ['Placeholders that differ from English', faults.placeholders],
  ];
  for (const [title, items] of sections) {
    if (items.length === 0) continue;
    lines.push('', `${title} (${items.length}):`);
    for (const item of items) lines.push(`  ${item}`);
  }
  return lines.join('\n');
}

export function hasFaults({ faults }) {
  return Object.values(faults).some((items) => items.length > 0);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = resolve(fileURLToPath(new URL('..', import.meta.url)));
  const result = checkProject(loadProject(root));
  console.log(formatReport(result));
  if (hasFaults(result)) {
    console.error('\ni18n check failed.');
    process.exit(1);
  }
  console.log('\ni18n check passed.');
}

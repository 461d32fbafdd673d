#!/usr/bin/env node
// Key check for the server's message catalogues (server/locales/<lang>.json),
// run with the client's (npm run i18n:check in client/).
//
// Fails, listing each fault, when:
//   - a catalogue is not valid JSON or repeats a key inside one object;
//   - a language lacks a key of the English catalogue, or has one English lacks;
//   - a text's {slots} differ from those of its English text;
//   - the server code uses a key that English lacks: a literal "group.key"
//     whose group is one of the catalogue's, or an error code whose text is
//     derived from it (ApiError(status, "code"), domain::conflict("code"),
//     domain::forbidden("code")) as "errors.code".
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { flattenLeaves, parseJsonStrict } from '../../client/scripts/i18n-check.mjs';

export const LANGUAGES = ['fr', 'en', 'es', 'de', 'it', 'ja', 'nl', 'pt-PT', 'pt-BR'];

export function slotsOf(text) {
  return [...text.matchAll(/\{([A-Za-z_]+)\}/g)].map((m) => m[1]).sort();
}

// Keys a C++ source refers to, with their line numbers.
export function usedKeys(source, groups) {
  const found = [];
  const line = (index) => source.slice(0, index).split('\n').length;
  for (const m of source.matchAll(/"([a-z_]+)\.([a-z0-9_.]+)"/g)) {
    if (groups.has(m[1])) found.push({ key: `${m[1]}.${m[2]}`, line: line(m.index) });
  }
  const derived = /(?:ApiError\(\s*[\w.]+,\s*|domain::(?:conflict|forbidden)\(\s*)"([a-z0-9_]+)"\s*\)/g;
  for (const m of source.matchAll(derived)) found.push({ key: `errors.${m[1]}`, line: line(m.index) });
  return found;
}

export function checkCatalogues({ catalogues, sources }) {
  const faults = { invalid: [], duplicates: [], missing: [], extra: [], slots: [], unknown: [] };
  const flat = {};
  for (const language of LANGUAGES) {
    const text = catalogues[language];
    if (text === undefined) {
      faults.invalid.push(`${language}.json: missing`);
      continue;
    }
    try {
      const { value, duplicates } = parseJsonStrict(text);
      for (const d of duplicates) faults.duplicates.push(`${language}.json: ${d}`);
      flat[language] = flattenLeaves(value);
    } catch (error) {
      faults.invalid.push(`${language}.json: ${error.message}`);
    }
  }
  const english = flat.en ?? new Map();
  for (const language of LANGUAGES) {
    const texts = flat[language];
    if (!texts || language === 'en') continue;
    for (const [key, value] of english) {
      if (!texts.has(key)) faults.missing.push(`${language}: ${key}`);
      else if (slotsOf(texts.get(key)).join() !== slotsOf(value).join()) {
        faults.slots.push(`${language}: ${key} has {${slotsOf(texts.get(key)).join(', ')}}, English {${slotsOf(value).join(', ')}}`);
      }
    }
    for (const key of texts.keys()) if (!english.has(key)) faults.extra.push(`${language}: ${key}`);
  }
  const groups = new Set([...english.keys()].map((k) => k.split('.')[0]));
  for (const { file, text } of sources) {
    for (const { key, line } of usedKeys(text, groups)) {
      if (!english.has(key)) faults.unknown.push(`${file}:${line}: ${key}`);
    }
  }
  return faults;
}

function listSources(dir, root, out = []) {
  for (const name of readdirSync(dir)) {
    const full = join(dir, name);
    if (statSync(full).isDirectory()) listSources(full, root, out);
    else if (/\.(cpp|hpp)$/.test(name)) out.push({ file: relative(root, full), text: readFileSync(full, 'utf8') });
  }
  return out;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const server = resolve(fileURLToPath(new URL('..', import.meta.url)));
  const catalogues = {};
  for (const language of LANGUAGES) {
    try {
      catalogues[language] = readFileSync(join(server, 'locales', `${language}.json`), 'utf8');
    } catch {
      // reported as missing
    }
  }
  const faults = checkCatalogues({ catalogues, sources: listSources(join(server, 'src'), server) });
  const titles = {
    invalid: 'Invalid catalogues',
    duplicates: 'Duplicate keys',
    missing: 'Keys lacking in a language',
    extra: 'Keys English does not have',
    slots: 'Slots that differ from English',
    unknown: 'Keys used by the server but missing from English',
  };
  let failed = false;
  for (const [kind, items] of Object.entries(faults)) {
    if (items.length === 0) continue;
    failed = true;
    console.log(`\n${titles[kind]} (${items.length}):`);
    for (const item of items) console.log(`  ${item}`);
  }
  if (failed) {
    console.error('\nserver message check failed.');
    process.exit(1);
  }
  console.log('server message check passed.');
}

import type { BackendModule, ReadCallback } from 'i18next';

type Table = Record<string, unknown>;

// The French tables the frame and the sign-in screens draw with ship in the
// main bundle. Every other table, French included, is a chunk of its own:
// French ones are asked for at start-up and each screen waits for them
// (see `screenTextsReady`); other languages are fetched when first switched to.
const frenchTables = import.meta.glob<Table>(
  [
    '../../locales/fr/common.json',
    '../../locales/fr/auth.json',
    '../../locales/fr/validation.json',
    '../../locales/fr/errors.json',
    '../../locales/fr/navigation.json',
    '../../locales/fr/onboarding.json',
    '../../locales/fr/commandPalette.json',
    '../../locales/fr/owner.json',
    '../../locales/fr/merchandising.json',
  ],
  { eager: true, import: 'default' },
);
const otherTables = import.meta.glob<Table>(
  [
    '../../locales/*/*.json',
    '!../../locales/fr/common.json',
    '!../../locales/fr/auth.json',
    '!../../locales/fr/validation.json',
    '!../../locales/fr/errors.json',
    '!../../locales/fr/navigation.json',
    '!../../locales/fr/onboarding.json',
    '!../../locales/fr/commandPalette.json',
    '!../../locales/fr/owner.json',
    '!../../locales/fr/merchandising.json',
  ],
  { import: 'default' },
);

function tableId(path: string): { language: string; namespace: string } | null {
  const match = /\/locales\/([^/]+)\/([^/]+)\.json$/.exec(path);
  return match ? { language: match[1], namespace: match[2] } : null;
}

export const frenchResources: Record<string, Table> = {};
for (const [path, table] of Object.entries(frenchTables)) {
  const id = tableId(path);
  if (id) frenchResources[id.namespace] = table;
}

const loaders = new Map<string, () => Promise<Table>>();
for (const [path, load] of Object.entries(otherTables)) {
  const id = tableId(path);
  if (id) loaders.set(`${id.language}/${id.namespace}`, load);
}

// i18next asks this for each (language, namespace) it lacks; changeLanguage
// resolves only once every namespace is in, so texts switch in one step.
export const lazyLocaleBackend: BackendModule = {
  type: 'backend',
  init() {},
  read(language: string, namespace: string, callback: ReadCallback) {
    const load = loaders.get(`${language}/${namespace}`);
    // An unknown language code has no texts at all: its keys show their paths.
    if (!load) {
      callback(null, {});
      return;
    }
    load().then(
      (table) => callback(null, table),
      (error: unknown) => callback(error instanceof Error ? error : new Error(String(error)), false),
    );
  },
};

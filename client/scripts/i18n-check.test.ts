import { checkProject, extractKeys, parseJsonStrict } from './i18n-check.mjs';

const json = (value: unknown) => JSON.stringify(value);

// A clean little project: every check passes on it as it stands.
function project() {
  return {
    resources: {
      fr: {
        common: json({ buttons: { save: 'Enregistrer' }, greeting: 'Bonjour {{name}}', items_one: '{{count}} élément', items_other: '{{count}} éléments' }),
        owner: json({ title: 'Gestion' }),
      },
      en: {
        common: json({ buttons: { save: 'Save' }, greeting: 'Hello {{name}}', items_one: 'One item', items_other: '{{count}} items' }),
        owner: json({ title: 'Management' }),
      },
      ja: {
        common: json({ buttons: { save: '保存' }, greeting: 'こんにちは {{name}}', items_other: '{{count}} 件' }),
        owner: json({}),
      },
    },
    sources: [
      {
        file: 'app/screen.tsx',
        text: [
          "const { t } = useTranslation(['owner', 'common']);",
          "t('title'); t('buttons.save'); t('common:items', { count }); t('common:greeting', { name });",
          't(`dynamic.${key}`); t(\'prefix.\' + key);',
        ].join('\n'),
      },
    ],
  };
}

describe('i18n key check', () => {
  it('passes a consistent project and lists what a language lacks', () => {
    const result = checkProject(project());
    expect(result.faults).toEqual({ invalid: [], duplicates: [], missing: [], placeholders: [] });
    expect(result.lacking.ja).toEqual(['owner:title']);
    expect(result.lacking.fr).toEqual([]);
  });

  it.each([
    {
      name: 'a placeholder renamed in a translation',
      change: (p: ReturnType<typeof project>) => {
        p.resources.ja.common = json({ greeting: 'こんにちは {{firstName}}' });
      },
      fault: 'placeholders',
      text: 'ja: common:greeting',
    },
    {
      name: 'a key repeated inside one object',
      change: (p: ReturnType<typeof project>) => {
        p.resources.fr.owner = '{ "title": "Gestion", "title": "Encore" }';
      },
      fault: 'duplicates',
      text: 'fr/owner.json: title',
    },
    {
      name: 'a used key missing in English',
      change: (p: ReturnType<typeof project>) => {
        p.resources.en.owner = json({});
      },
      fault: 'missing',
      text: 'en: title (app/screen.tsx:2)',
    },
    {
      name: 'a resource file that is not JSON',
      change: (p: ReturnType<typeof project>) => {
        p.resources.en.owner = '{ "title": "Management", }';
      },
      fault: 'invalid',
      text: 'en/owner.json',
    },
  ])('reports $name', ({ change, fault, text }) => {
    const p = project();
    change(p);
    const items = checkProject(p).faults[fault as 'invalid' | 'duplicates' | 'missing' | 'placeholders'];
    expect(items).toHaveLength(1);
    expect(items[0]).toContain(text);
  });

  it('finds duplicates at any depth and still parses like JSON.parse', () => {
    const text = '{"a": {"b": 1, "c": [{"d": "x\\n\\u00e9"}], "b": 2}, "e": null}';
    const parsed = parseJsonStrict(text);
    expect(parsed.duplicates).toEqual(['a.b']);
    expect(parsed.value).toEqual(JSON.parse(text));
  });

  it('resolves unprefixed keys only where the namespace selection is clear', () => {
    const mixed = "useTranslation('owner'); useTranslation('admin'); t('title'); t('common:buttons.save');";
    expect(extractKeys(mixed).map((use) => use.key)).toEqual(['common:buttons.save']);
    const member = "i18n.t('loading')";
    expect(extractKeys(member)).toEqual([{ key: 'loading', namespaces: ['common'], path: 'loading', line: 1 }]);
  });
});

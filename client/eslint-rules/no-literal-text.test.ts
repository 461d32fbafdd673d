import { RuleTester } from 'eslint';
import tseslint from 'typescript-eslint';
import rule from './no-literal-text.js';

RuleTester.describe = describe;
RuleTester.it = it;
RuleTester.itOnly = it.only;

const tester = new RuleTester({
  languageOptions: { parser: tseslint.parser, parserOptions: { ecmaFeatures: { jsx: true } } },
});

tester.run('no-literal-text', rule, {
  valid: [
    "<p>{t('auth:login.title')}</p>",
    '<span>·</span>',
    '<span> — {count} / 12 •</span>',
    '<input placeholder="••••••••" />',
    '<img alt="" src={logo} />',
    '<div className="card" data-testid="member-row" role="status" />',
    "<Button title={t('common:buttons.save')} variant=\"primary\" />",
    "<p aria-label={`${count}`}>{name}</p>",
    { code: '<p>Matwise</p>', options: [{ allow: ['Matwise'] }] },
  ],
  invalid: [
    { code: '<p>Save</p>', errors: [{ messageId: 'jsxText' }] },
    { code: "<p>{'Save'}</p>", errors: [{ messageId: 'jsxText' }] },
    { code: '<p>{`Saved ${count}`}</p>', errors: [{ messageId: 'jsxText' }] },
    { code: '<Button title="Save" />', errors: [{ messageId: 'propText' }] },
    { code: '<input placeholder={"Your e-mail"} />', errors: [{ messageId: 'propText' }] },
    { code: '<img alt="Avatar" />', errors: [{ messageId: 'propText' }] },
    { code: '<div aria-label={`Erreur: ${message}`} />', errors: [{ messageId: 'propText' }] },
    { code: "<Header subtitle={busy ? 'Saving…' : t('x')} />", errors: [{ messageId: 'propText' }] },
    { code: "<Field label={name ?? 'Name'} />", errors: [{ messageId: 'propText' }] },
    { code: '<p>Olá</p>', errors: [{ messageId: 'jsxText' }] },
    { code: '<p>こんにちは</p>', errors: [{ messageId: 'jsxText' }] },
  ],
});

// Every text a user reads comes from the message catalogue (t('ns:key')), so
// that it exists in the nine languages. This rule finds text written straight
// into components: JSX text with letters, and string literals in the props
// that end up on screen or in assistive technology. Text without letters
// (punctuation, "·", digits, "••••") is not language and passes.

const LETTER = /\p{L}/u;

const DEFAULT_PROPS = [
  'alt',
  'aria-description',
  'aria-label',
  'aria-placeholder',
  'aria-roledescription',
  'aria-valuetext',
  'actionLabel',
  'hint',
  'label',
  'message',
  'placeholder',
  'subtitle',
  'title',
];

function literalTexts(node) {
  if (!node) return [];
  switch (node.type) {
    case 'Literal':
      return typeof node.value === 'string' ? [{ node, text: node.value }] : [];
    case 'TemplateLiteral':
      return node.quasis.map((quasi) => ({ node: quasi, text: quasi.value.cooked ?? '' }));
    case 'ConditionalExpression':
      return [...literalTexts(node.consequent), ...literalTexts(node.alternate)];
    case 'LogicalExpression':
      return [...literalTexts(node.left), ...literalTexts(node.right)];
    case 'JSXExpressionContainer':
      return literalTexts(node.expression);
    default:
      return [];
  }
}

/** @type {import('eslint').Rule.RuleModule} */
export default {
  meta: {
    type: 'problem',
    docs: { description: 'User-visible text must be a message key, not a literal' },
    schema: [
      {
        type: 'object',
        properties: {
          props: { type: 'array', items: { type: 'string' } },
          allow: { type: 'array', items: { type: 'string' } },
        },
        additionalProperties: false,
      },
    ],
    messages: {
      jsxText: 'Literal text "{{text}}" in JSX: use a message key (t(...)) in the nine languages.',
      propText: 'Literal text "{{text}}" in the "{{prop}}" prop: use a message key (t(...)) in the nine languages.',
    },
  },
  create(context) {
    const options = context.options[0] ?? {};
    const props = new Set(options.props ?? DEFAULT_PROPS);
    const allowed = new Set(options.allow ?? []);
    const isText = (text) => LETTER.test(text) && !allowed.has(text.trim());
    const shown = (text) => text.trim().replace(/\s+/g, ' ').slice(0, 40);

    return {
      JSXText(node) {
        if (isText(node.value)) context.report({ node, messageId: 'jsxText', data: { text: shown(node.value) } });
      },
      JSXExpressionContainer(node) {
        // {'text'} and {`text`} as children; attribute values are handled below.
        if (node.parent.type === 'JSXAttribute') return;
        for (const { node: found, text } of literalTexts(node.expression)) {
          if (isText(text)) context.report({ node: found, messageId: 'jsxText', data: { text: shown(text) } });
        }
      },
      JSXAttribute(node) {
        const name = node.name.type === 'JSXNamespacedName' ? `${node.name.namespace.name}:${node.name.name.name}` : node.name.name;
        if (!props.has(name)) return;
        for (const { node: found, text } of literalTexts(node.value)) {
          if (isText(text)) context.report({ node: found, messageId: 'propText', data: { text: shown(text), prop: name } });
        }
      },
    };
  },
};

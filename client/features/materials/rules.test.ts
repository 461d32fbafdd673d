import { withScheme } from './links';
import { availableTagCounts, filterMaterials, sortMaterials } from './library/filtering';
import { byCustomOrder, compareTags, moveItem, tagSlug } from './tags/tagRules';
import type { Material, Tag } from './types';
import { extractYouTubeVideoId, isValidYouTubeUrl, namesVideoHost, youTubeEmbedUrl } from './video/youtube';

describe('video links', () => {
  it.each([
    ['watch link', 'https://www.youtube.com/watch?v=dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['watch link with v after other parameters', 'https://youtube.com/watch?feature=share&t=12&v=dQw4w9WgXcQ&list=x', 'dQw4w9WgXcQ'],
    ['short link', 'https://youtu.be/dQw4w9WgXcQ?t=3', 'dQw4w9WgXcQ'],
    ['mobile watch link', 'https://m.youtube.com/watch?v=dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['without a scheme', 'youtu.be/a_b-c123456', 'a_b-c123456'],
    ['10-character id', 'https://www.youtube.com/watch?v=dQw4w9WgXc', null],
    ['12-character id', 'https://youtu.be/dQw4w9WgXcQQ', null],
    ['another site', 'https://vimeo.com/watch?v=dQw4w9WgXcQ', null],
    ['a look-alike host', 'https://notyoutube.com/watch?v=dQw4w9WgXcQ', null],
    ['empty', '', null],
  ])('%s', (_name, link, id) => {
    expect(extractYouTubeVideoId(link)).toBe(id);
    expect(isValidYouTubeUrl(link)).toBe(id !== null);
  });

  it('refuses values that are not text', () => {
    expect(extractYouTubeVideoId(undefined)).toBeNull();
    expect(extractYouTubeVideoId(42)).toBeNull();
  });

  it('embeds without autoplay, branding or related videos unless autoplay is asked', () => {
    expect(youTubeEmbedUrl('dQw4w9WgXcQ')).toBe('https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ?autoplay=0&modestbranding=1&rel=0');
    expect(youTubeEmbedUrl('dQw4w9WgXcQ', true)).toContain('autoplay=1');
  });

  it('accepts in the form only texts naming one of the two hosts', () => {
    expect(namesVideoHost('WWW.YOUTUBE.COM/watch?v=x')).toBe(true);
    expect(namesVideoHost('youtu.be/x')).toBe(true);
    expect(namesVideoHost('https://vimeo.com/1')).toBe(false);
  });
});

it.each([
  ['example.org/page', 'https://example.org/page'],
  ['http://example.org', 'http://example.org'],
  ['HTTPS://example.org', 'HTTPS://example.org'],
  ['  ', ''],
])('gives the link %j the address %j', (link, expected) => {
  expect(withScheme(link)).toBe(expected);
});

it.each([
  ['Demi-Garde Évolutive !', 'demi-garde-evolutive'],
  ['  Garde   fermée  ', 'garde-fermee'],
  ['Kimura -- 2', 'kimura-2'],
  ['Çà & là', 'ca-la'],
])('slugs %j as %j', (label, slug) => {
  expect(tagSlug(label)).toBe(slug);
});

const material = (id: number, over: Partial<Material>): Material => ({
  id,
  title: `M${id}`,
  content: '',
  youtube_link: null,
  web_link: null,
  created_at: '2024-01-01T00:00:00Z',
  ...over,
});

const LIBRARY: Material[] = [
  material(1, { title: 'Étranglement', created_at: '2024-03-01T10:00:00Z', youtube_link: 'https://youtu.be/dQw4w9WgXcQ', tagV2: [{ id: 1, label: 'Garde' }, { id: 2, label: 'Soumission' }] }),
  material(2, { title: 'armlock', content: 'Depuis la MONTÉE', created_at: '2024-01-15T10:00:00Z', web_link: 'https://a.org', tagV2: [{ id: 2, label: 'Soumission' }] }),
  material(3, { title: 'Balayage', created_at: 'not a date', tags: ['Garde'] }),
  material(4, { title: 'Zéro', created_at: '2024-02-01T10:00:00Z', youtube_link: '  ', tagV2: [] }),
];

describe('library filtering', () => {
  it.each([
    ['videos only (blank links do not count)', { contentType: 'has_video' as const }, [1]],
    ['links only', { contentType: 'has_web_link' as const }, [2]],
    ['search in title or content, case aside, trimmed', { search: '  montée ' }, [2]],
    ['any chosen tag keeps a material', { tags: ['Garde', 'Soumission'] }, [1, 2]],
    ['older label lists are ignored in the library', { tags: ['Garde'] }, [1]],
    ['older label lists count in the class pickers', { tags: ['Garde'], legacyTags: true }, [1, 3]],
    ['newest first, unreadable date as the epoch', { sortBy: 'date-desc' }, [1, 4, 2, 3]],
    ['oldest first', { sortBy: 'date-asc' }, [3, 2, 4, 1]],
    ['titles in French order', { sortBy: 'title-asc' }, [2, 3, 1, 4]],
    ['titles reversed', { sortBy: 'title-desc' }, [4, 1, 3, 2]],
    ['an unknown sort keeps the order', { sortBy: 'whatever' }, [1, 2, 3, 4]],
  ])('%s', (_name, over, ids) => {
    const filters = { search: '', tags: [] as string[], sortBy: 'none', ...over };
    expect(filterMaterials(LIBRARY, filters).map((m) => m.id)).toEqual(ids);
  });

  it('counts each tag label over the unfiltered list, most used first', () => {
    expect(availableTagCounts(LIBRARY)).toEqual([
      { label: 'Soumission', count: 2 },
      { label: 'Garde', count: 1 },
    ]);
    expect(availableTagCounts(LIBRARY, true)).toEqual([
      { label: 'Garde', count: 2 },
      { label: 'Soumission', count: 2 },
    ]);
  });

  it('does not reorder its input', () => {
    const copy = [...LIBRARY];
    sortMaterials(LIBRARY, 'title-asc');
    expect(LIBRARY).toEqual(copy);
  });
});

const tag = (id: number, label: string, over: Partial<Tag> = {}): Tag => ({
  id,
  label,
  name: tagSlug(label),
  color: null,
  is_academy_tag: true,
  academy_id: 1,
  created_at: '2024-01-01T00:00:00Z',
  updated_at: '2024-01-01T00:00:00Z',
  ...over,
});

describe('tag ordering', () => {
  it('puts tags without a display order last, ties by label', () => {
    const tags = [tag(1, 'Zeta'), tag(2, 'Beta', { display_order: 1 }), tag(3, 'Alpha'), tag(4, 'Gamma', { display_order: 0 })];
    expect([...tags].sort(byCustomOrder).map((t) => t.label)).toEqual(['Gamma', 'Beta', 'Alpha', 'Zeta']);
  });

  it('sorts colours with empty last and active before inactive', () => {
    const tags = [tag(1, 'A'), tag(2, 'B', { color: '#EF4444' }), tag(3, 'C', { color: '#3B82F6', is_active: false })];
    expect([...tags].sort((a, b) => compareTags(a, b, 'color')).map((t) => t.id)).toEqual([3, 2, 1]);
    expect([...tags].sort((a, b) => compareTags(a, b, 'status')).map((t) => t.id)).toEqual([1, 2, 3]);
  });

  it('moves a row', () => {
    expect(moveItem(['a', 'b', 'c'], 2, 0)).toEqual(['c', 'a', 'b']);
    expect(moveItem(['a', 'b', 'c'], 0, 5)).toEqual(['a', 'b', 'c']);
  });
});

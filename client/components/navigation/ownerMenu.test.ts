import { NO_BADGES } from './badges';
import { isOwnerEntrySelected, ownerMenuSections } from './ownerMenu';

const owner = { isAcademyManager: true, isAcademyOwner: true, isProfessor: false, isAdmin: false };
const professor = { isAcademyManager: true, isAcademyOwner: false, isProfessor: true, isAdmin: false };

function outline(sections: ReturnType<typeof ownerMenuSections>) {
  return Object.fromEntries(sections.map((section) => [section.id, section.entries.map((entry) => entry.titleKey)]));
}

describe('owner side menu sections', () => {
  it('gives an owner every section, without "Actions required" while the counts are not known', () => {
    const sections = outline(ownerMenuSections(owner, NO_BADGES));
    expect(Object.keys(sections)).toEqual(['management', 'content', 'analytics', 'commerce', 'shop']);
    expect(sections.management).toContain('owner:menu.pendingApproval');
    expect(sections.content).toEqual([
      'owner:menu.classes',
      'owner:menu.graduationPaths',
      'owner:menu.materials',
      'owner:menu.tags',
      'owner:menu.stages',
    ]);
    expect(sections.analytics).toContain('owner:menu.professorStats');
    expect(sections.shop).toEqual(['merchandising:menu.ecomProducts', 'merchandising:menu.orders']);
  });

  it('gives a professor the shared content, the analytics and only the attention board among the actions', () => {
    const counts = { ...NO_BADGES, pendingApproval: 4, attention: 2, pendingPayments: 1, pendingOrders: 3 };
    expect(outline(ownerMenuSections(professor, counts))).toEqual({
      actionsRequired: ['owner:menu.attention'],
      content: ['owner:menu.materials', 'owner:menu.tags'],
      analytics: [
        'owner:menu.attention',
        'owner:menu.ratings',
        'owner:menu.statistics',
        'owner:menu.competitionStats',
        'owner:menu.myProfessorStats',
      ],
    });
  });

  it.each([
    { name: 'no count above 0: no section', counts: { pendingApproval: 0, attention: 0 }, entries: undefined },
    { name: 'only the counts above 0, in order', counts: { pendingOrders: 1, pendingApproval: 2, attention: 0 }, entries: ['pendingApproval', 'orders'] },
  ])('actions required for an owner: $name', ({ counts, entries }) => {
    const sections = ownerMenuSections(owner, { ...NO_BADGES, ...counts });
    const actions = sections.find((section) => section.id === 'actionsRequired');
    expect(actions?.entries.map((entry) => entry.id)).toEqual(entries);
  });
});

describe('selected entry', () => {
  const entries = ownerMenuSections(owner, NO_BADGES).flatMap((section) => section.entries);
  const selectedAt = (url: string) => {
    const parsed = new URL(url, 'http://x');
    const location = { pathname: parsed.pathname, search: parsed.search };
    return [...new Set(entries.filter((entry) => isOwnerEntrySelected(entry, location, entries)).map((entry) => entry.id))];
  };

  it.each([
    { url: '/owner/users', selected: ['users'] },
    { url: '/owner/users?status=pending_for_approval', selected: ['pendingApproval'] },
    { url: '/owner/users?status=pending_for_approval&page=2', selected: ['pendingApproval'] },
    { url: '/owner/users?screen=list&status=pending_for_approval', selected: ['pendingApproval'] },
    { url: '/owner/users?status=pending', selected: ['users'] },
    { url: '/owner/classes/12/edit', selected: ['classes'] },
    { url: '/owner/classes-archive', selected: [] },
    { url: '/(app)/owner/tags', selected: ['tags'] },
    { url: '/owner/merchandising/orders/7', selected: ['orders'] },
  ])('$url', ({ url, selected }) => {
    expect(selectedAt(url)).toEqual(selected);
  });
});

import { act, fireEvent, render, screen } from '@testing-library/react';
import { ApiError } from '@/services/http/apiError';
import { ListView, type ListViewProps } from './ListView';

vi.mock(import('react-i18next'), async (original) => ({
  ...(await original()),
  useTranslation: () => ({ t: (key: string) => key }) as unknown as ReturnType<typeof import('react-i18next').useTranslation>,
}));

interface Member {
  id: number;
  name: string;
}

const ANA = { id: 1, name: 'Ana' };
const LUCAS = { id: 2, name: 'Lucas' };

function renderList(props: Partial<ListViewProps<Member>>) {
  const onRetry = vi.fn();
  const onLoadMore = vi.fn();
  render(
    <ListView<Member>
      header={<h1>Members</h1>}
      items={undefined}
      keyOf={(member) => member.id}
      renderItem={(member) => <span>{member.name}</span>}
      onRetry={onRetry}
      onLoadMore={onLoadMore}
      empty={{ title: 'No members yet' }}
      {...props}
    />,
  );
  return { onRetry, onLoadMore };
}

describe('list states', () => {
  it('while the first page loads shows the header and the skeleton only', () => {
    renderList({});
    expect(screen.getByRole('heading', { name: 'Members' })).toBeInTheDocument();
    expect(screen.getByRole('status')).toHaveAccessibleName('common:loading');
    expect(screen.queryByRole('list')).not.toBeInTheDocument();
  });

  it.each([
    { name: 'a failed first page with the API text', props: { error: new ApiError('Server unreachable', 503) }, shown: 'Server unreachable' },
    { name: 'a failed first page without one', props: { error: new Error('boom') }, shown: 'common:list.loadError' },
    { name: 'an empty list', props: { items: [] }, shown: 'No members yet' },
  ])('$name shows the header and "$shown" only', ({ props, shown }) => {
    renderList(props);
    expect(screen.getByRole('heading', { name: 'Members' })).toBeInTheDocument();
    expect(screen.getByText(shown)).toBeInTheDocument();
    expect(screen.queryByRole('status')).not.toBeInTheDocument();
    expect(screen.queryByRole('list')).not.toBeInTheDocument();
  });

  it('retries a failed first page', () => {
    const { onRetry } = renderList({ error: new Error('boom') });
    fireEvent.click(screen.getByRole('button', { name: 'common:buttons.retry' }));
    expect(onRetry).toHaveBeenCalledOnce();
  });

  it('draws the items and offers the next page only while there is one', () => {
    const { onLoadMore } = renderList({ items: [ANA, LUCAS], hasMore: true });
    expect(screen.getAllByRole('listitem').map((item) => item.textContent)).toEqual(['Ana', 'Lucas']);
    fireEvent.click(screen.getByRole('button', { name: 'common:list.loadMore' }));
    expect(onLoadMore).toHaveBeenCalledOnce();
  });

  it('keeps the items when the next page fails, and retries that page', () => {
    const { onLoadMore, onRetry } = renderList({ items: [ANA], hasMore: true, error: new Error('boom') });
    expect(screen.getByText('Ana')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'common:buttons.retry' }));
    expect(onLoadMore).toHaveBeenCalledOnce();
    expect(onRetry).not.toHaveBeenCalled();
  });

  it('fetches the next page when the end of the list comes into view', () => {
    let reportVisible: (visible: boolean) => void = () => {};
    vi.stubGlobal(
      'IntersectionObserver',
      class {
        constructor(callback: (entries: Array<{ isIntersecting: boolean }>) => void) {
          reportVisible = (visible) => callback([{ isIntersecting: visible }]);
        }
        observe() {}
        disconnect() {}
      },
    );
    const { onLoadMore } = renderList({ items: [ANA], hasMore: true });
    act(() => reportVisible(false));
    expect(onLoadMore).not.toHaveBeenCalled();
    act(() => reportVisible(true));
    expect(onLoadMore).toHaveBeenCalledOnce();
    vi.unstubAllGlobals();
  });

  it('shows no "load more" on the last page', () => {
    renderList({ items: [ANA], hasMore: false });
    expect(screen.queryByRole('button', { name: 'common:list.loadMore' })).not.toBeInTheDocument();
  });
});

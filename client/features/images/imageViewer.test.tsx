import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { ImageViewerScreen } from './ImageViewerScreen';
import { parseImageViewerParams } from './imageViewerParams';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (key: string) => key }) }));

describe('parseImageViewerParams', () => {
  it.each([
    ['a list', '?imageUrls=["a.jpg","b.jpg"]&initialIndex=1', ['a.jpg', 'b.jpg'], 1],
    ['one address', '?imageUrl=a.jpg', ['a.jpg'], 0],
    ['unreadable JSON', '?imageUrls=[oops', [], 0],
    ['an index past the end', '?imageUrls=["a.jpg"]&initialIndex=5', ['a.jpg'], 0],
    ['nothing', '', [], 0],
  ])('reads %s', (_name, search, urls, initialIndex) => {
    expect(parseImageViewerParams(new URLSearchParams(search))).toEqual({ urls, initialIndex });
  });
});

describe('ImageViewerScreen', () => {
  const open = (search: string) =>
    render(
      <MemoryRouter initialEntries={['/', `/image-viewer${search}`]} initialIndex={1}>
        <Routes>
          <Route path="/" element={<p>home</p>} />
          <Route path="/image-viewer" element={<ImageViewerScreen />} />
        </Routes>
      </MemoryRouter>,
    );

  it('steps through the pictures with the arrow keys, never past the ends, and leaves on Escape', () => {
    open(`?imageUrls=${encodeURIComponent('["a.jpg","b.jpg","c.jpg"]')}&initialIndex=1`);
    expect(screen.getByText('2 / 3')).toBeInTheDocument();
    fireEvent.keyDown(window, { key: 'ArrowRight' });
    fireEvent.keyDown(window, { key: 'ArrowRight' });
    expect(screen.getByText('3 / 3')).toBeInTheDocument();
    expect(screen.queryByLabelText('common:imageViewer.next')).not.toBeInTheDocument();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.getByText('home')).toBeInTheDocument();
  });

  it('goes back at once without a picture', () => {
    open('?imageUrls=nope');
    expect(screen.getByText('home')).toBeInTheDocument();
  });
});

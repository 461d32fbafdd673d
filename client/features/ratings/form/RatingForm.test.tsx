import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { RatingForm } from './RatingForm';

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string, o?: { count?: number }) => (o?.count ? `${key}:${o.count}` : key), i18n: { language: 'fr' } }),
}));

const star = (type: string, n: number) =>
  screen.getByRole('button', { name: `criteria.${type}: common.starButton:${n}` });

describe('RatingForm', () => {
  it('refuses an empty rating, then sends difficulty alone as one entry', async () => {
    const onSubmit = vi.fn();
    render(<RatingForm initial={null} onSubmit={onSubmit} />);
    const user = userEvent.setup();
    expect(screen.getAllByTestId(/^criterion-/).map((el) => el.dataset.testid)).toEqual([
      'criterion-relevance',
      'criterion-understanding',
      'criterion-execution',
      'criterion-explanation',
      'criterion-difficulty',
    ]);
    await user.click(screen.getByRole('button', { name: 'form.submit' }));
    expect(screen.getByRole('alert')).toHaveTextContent('form.required');
    expect(onSubmit).not.toHaveBeenCalled();

    await user.click(star('difficulty', 2));
    expect(screen.queryByRole('alert')).toBeNull();
    await user.click(screen.getByRole('button', { name: 'form.submit' }));
    expect(onSubmit).toHaveBeenCalledWith([{ type: 'difficulty', score: 2 }]);
  });

  it('starts from an existing rating and offers to update it', async () => {
    const onSubmit = vi.fn();
    const initial = {
      comment: 'Clear',
      ratings: [{ id: 0, material_id: 3, class_id: 7, student_id: 0, type: 'relevance' as const, score: 4, comment: 'Clear', created_at: '', updated_at: '' }],
    };
    render(<RatingForm initial={initial} onSubmit={onSubmit} />);
    expect(screen.getByRole('textbox')).toHaveValue('Clear');
    expect(star('relevance', 4)).toHaveAttribute('aria-pressed', 'true');
    expect(star('relevance', 5)).toHaveAttribute('aria-pressed', 'false');
    const user = userEvent.setup();
    await user.click(star('understanding', 3));
    await user.click(screen.getByRole('button', { name: 'form.update' }));
    expect(onSubmit).toHaveBeenCalledWith([
      { type: 'understanding', score: 3, comment: 'Clear' },
      { type: 'relevance', score: 4, comment: 'Clear' },
    ]);
  });
});

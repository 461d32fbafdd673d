import { render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import i18n from '@/lib/i18n';
import type { ClassRecord } from '../types';
import { ClassCard, type ClassCardVariant } from './ClassCard';

const klass: ClassRecord = {
  id: 9,
  academy_id: 3,
  title: '',
  status: 'canceled',
  start_time: new Date(2026, 2, 10, 19, 0).toISOString(),
  professor: { id: 4, firstName: 'Rita', lastName: 'Gomes' },
  participants_count: 5,
  max_capacity: 12,
  is_enrolled: true,
  enrollment_status: 'booked',
};

describe('ClassCard', () => {
  beforeAll(() => i18n.changeLanguage('en'));
  afterAll(() => i18n.changeLanguage('fr'));

  it.each<{ variant: ClassCardVariant; line: string }>([
    { variant: 'classic', line: '5/12 participants' },
    { variant: 'compact', line: 'Rita Gomes · 5/12 participants' },
  ])('the $variant card opens the class in its academy and shows its marks', ({ variant, line }) => {
    render(
      <MemoryRouter>
        <ClassCard klass={klass} userId={1} variant={variant} />
      </MemoryRouter>,
    );
    const card = screen.getByRole('link');
    expect(card.getAttribute('href')).toBe('/course-modal?id=9&academyId=3');
    expect(card).toHaveTextContent('Class #9');
    expect(card).toHaveTextContent('Canceled');
    expect(card).toHaveTextContent('Enrolled');
    expect(card).toHaveTextContent(line);
  });
});

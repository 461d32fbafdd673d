import { useState } from 'react';
import { fireEvent, render, screen } from '@testing-library/react';
import { SportChips } from './SportChips';

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key }),
}));
vi.mock('@/features/belts/queries', () => ({
  useSports: () => ({
    data: [
      { id: 1, name: 'Brazilian Jiu-Jitsu', slug: 'jjb', kind: 'combat_sport', canGraduate: true },
      { id: 3, name: 'Judo', slug: 'judo', kind: 'combat_sport', canGraduate: true },
      { id: 5, name: 'Conditioning', slug: 'conditioning', kind: 'club_activity', canGraduate: false },
    ],
    isError: false,
  }),
}));

function Harness({ initial, onChange }: { initial: number[]; onChange: (ids: number[]) => void }) {
  const [value, setValue] = useState(initial);
  return (
    <SportChips
      value={value}
      onChange={(ids) => {
        setValue(ids);
        onChange(ids);
      }}
    />
  );
}

describe('SportChips', () => {
  it('offers the sports but club activities as toggle buttons starting from the chosen ones', () => {
    const onChange = vi.fn();
    render(<Harness initial={[3]} onChange={onChange} />);
    expect(screen.getByRole('group', { name: 'fields.sports' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Conditioning' })).toBeNull();
    const jjb = screen.getByRole('button', { name: 'Brazilian Jiu-Jitsu' });
    const judo = screen.getByRole('button', { name: 'Judo' });
    expect([jjb.getAttribute('aria-pressed'), judo.getAttribute('aria-pressed')]).toEqual(['false', 'true']);
    // Real buttons: reachable by Tab and pressed with Enter or Space.
    expect(jjb.tagName).toBe('BUTTON');
    expect(jjb.getAttribute('type')).toBe('button');

    fireEvent.click(jjb);
    expect(onChange).toHaveBeenLastCalledWith([3, 1]);
    expect(jjb.getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(judo);
    expect(onChange).toHaveBeenLastCalledWith([1]);
    expect(judo.getAttribute('aria-pressed')).toBe('false');
  });
});

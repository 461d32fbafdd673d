import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { NumberField } from './NumberField';

function Harness({ initial, emptyValue }: { initial: number | null; emptyValue: number | null }) {
  const [value, setValue] = useState(initial);
  return (
    <>
      <NumberField id="n" label="Number" value={value} emptyValue={emptyValue} onChange={setValue} />
      <output>{value === null ? 'none' : value}</output>
    </>
  );
}

describe('a number field', () => {
  it.each([
    { name: 'an emptied interval comes back as 1', initial: 3, emptyValue: 1, typed: '', value: '1', shown: '1' },
    { name: 'an emptied duration comes back as 90', initial: 45, emptyValue: 90, typed: '', value: '90', shown: '90' },
    { name: 'an emptied capacity is no capacity', initial: 20, emptyValue: null, typed: '', value: 'none', shown: '' },
    { name: 'a whole number is taken as typed', initial: 20, emptyValue: null, typed: '0', value: '0', shown: '0' },
    { name: 'the last whole number read stays when letters follow', initial: 20, emptyValue: null, typed: '2x', value: '2', shown: '2' },
    { name: 'letters alone leave the value as it was', initial: 20, emptyValue: null, typed: 'abc', value: '20', shown: '20' },
  ])('$name', async ({ initial, emptyValue, typed, value, shown }) => {
    render(<Harness initial={initial} emptyValue={emptyValue} />);
    const input = screen.getByLabelText('Number');
    await userEvent.clear(input);
    if (typed) await userEvent.type(input, typed);
    await userEvent.tab();
    expect(screen.getByRole('status')).toHaveTextContent(value);
    expect(input).toHaveValue(shown);
  });
});

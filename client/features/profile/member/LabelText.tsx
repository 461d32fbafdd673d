import { useTranslation } from 'react-i18next';
import type { Label, Tone } from './memberProfileRules';

const TONE_COLORS: Record<Tone, string> = {
  success: 'var(--color-success)',
  warning: 'var(--color-warning)',
  error: 'var(--color-error)',
  secondary: 'var(--color-textSecondary)',
};

export const toneColor = (tone: Tone) => TONE_COLORS[tone];

/** A role, status or gender label in its colour; unknown values show as they came. */
export function LabelText({ label, colored = false }: { label: Label | null; colored?: boolean }) {
  const { t } = useTranslation('profile');
  if (!label) return null;
  const text = label.key ? t(label.key) : label.raw;
  return <span style={colored ? { color: TONE_COLORS[label.tone] } : undefined}>{text}</span>;
}

/** "Yes" in the success colour, "No" in the error colour. */
export function YesNo({ value }: { value: boolean }) {
  const { t } = useTranslation('profile');
  return (
    <span style={{ color: value ? TONE_COLORS.success : TONE_COLORS.error }}>
      {value ? t('userProfile.yes') : t('userProfile.no')}
    </span>
  );
}

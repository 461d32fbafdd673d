import { useTranslation } from 'react-i18next';
import { TextField } from '@/components/ui/TextField';

interface CurrentPasswordFieldProps {
  value: string;
  onChange: (value: string) => void;
  error?: string | null;
  disabled?: boolean;
  autoFocus?: boolean;
}

/** The account's current password, asked again before a change that weakens or strengthens its protection. */
export function CurrentPasswordField({ value, onChange, error, disabled, autoFocus }: CurrentPasswordFieldProps) {
  const { t } = useTranslation('profile');
  return (
    <TextField
      type="password"
      name="current-password"
      autoComplete="current-password"
      label={t('mfaPassword.label')}
      value={value}
      onChange={(event) => onChange(event.target.value)}
      error={error}
      disabled={disabled}
      autoFocus={autoFocus}
      required
    />
  );
}

import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { eyeOffOutline, eyeOutline } from 'ionicons/icons';
import { IconButton } from '@/components/ui/IconButton';
import { TextField } from '@/components/ui/TextField';
import { PasswordChecklist } from './PasswordChecklist';

interface NewPasswordFieldProps {
  id: string;
  label: string;
  value: string;
  error?: string | null;
  onChange: (value: string) => void;
}

/** A new password: the field with its show/hide eye and the live checklist of the rules. */
export function NewPasswordField({ id, label, value, error, onChange }: NewPasswordFieldProps) {
  const { t } = useTranslation('auth');
  const [shown, setShown] = useState(false);
  return (
    <>
      <TextField
        id={id}
        label={label}
        error={error}
        type={shown ? 'text' : 'password'}
        autoComplete="new-password"
        value={value}
        onChange={(event) => onChange(event.target.value)}
        trailing={
          <IconButton
            icon={shown ? eyeOffOutline : eyeOutline}
            label={shown ? t('login.hidePassword') : t('login.showPassword')}
            onPress={() => setShown((current) => !current)}
            size={22}
            color="var(--color-textSecondary)"
          />
        }
      />
      <PasswordChecklist password={value} />
    </>
  );
}

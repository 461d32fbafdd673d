import { useTranslation } from 'react-i18next';
import { chevronBack } from 'ionicons/icons';
import { IconButton } from './IconButton';
import { useGoBack } from './navigation';

export interface BackButtonProps {
  /** What going back means here; the previous history entry when left out. */
  onPress?: () => void;
  color?: string;
}

/** The back chevron of every header. */
export function BackButton({ onPress, color = 'var(--color-text)' }: BackButtonProps) {
  const { t } = useTranslation();
  const goBack = useGoBack();
  return (
    <IconButton
      icon={chevronBack}
      label={t('common:accessibility.backLabel')}
      hint={t('common:accessibility.backHint')}
      onPress={onPress ?? goBack}
      color={color}
    />
  );
}

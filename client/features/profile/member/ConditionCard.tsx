import { useTranslation } from 'react-i18next';
import { createOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import type { User } from '@/features/users/types';
import { getConditionConfig, type ConditionColor } from '../condition/conditions';
import { ProfileCard } from './ProfileCard';
import styles from './MemberProfile.module.css';

// The profile writes the condition in fixed tones, the same in light and dark mode.
const CONDITION_TEXT_COLORS: Record<ConditionColor, string> = {
  error: '#EF4444',
  success: '#22C55E',
  warning: '#F59E0B',
  primary: 'var(--color-primary)',
};

function ConditionLine({ condition }: { condition: string | null | undefined }) {
  const { t } = useTranslation('profile');
  const config = getConditionConfig(condition);
  if (!config) return null;
  const color = CONDITION_TEXT_COLORS[config.color];
  return (
    <div className={styles.conditionLine} style={{ color }}>
      <Icon icon={config.icon} size={20} color={color} />
      <span>{t(config.labelKey)}</span>
    </div>
  );
}

function Description({ text }: { text: string | null | undefined }) {
  return text ? <p className={`${styles.muted} ${styles.twoLines}`}>{text}</p> : null;
}

/** The narrow layout's card: the condition in its tone and what the member wrote about it. */
export function ConditionCard({ user }: { user: User }) {
  const { t } = useTranslation('profile');
  return (
    <ProfileCard title={t('userProfile.condition.title')} testId="profile-condition">
      <ConditionLine condition={user.condition} />
      <Description text={user.conditionDescription} />
    </ProfileCard>
  );
}

/**
 * The wide layout's tile. Without a condition it says "Set" to whoever may
 * set it, "Not set" to others; the owner of a managed member opens the form from it.
 */
export function ConditionTile({ user, onEdit }: { user: User; onEdit?: () => void }) {
  const { t } = useTranslation('profile');
  const known = !!getConditionConfig(user.condition);
  const content = (
    <>
      <div className={styles.tileHead}>
        <span className={styles.figureLabel}>{t('userProfile.condition.title')}</span>
        {onEdit ? <Icon icon={createOutline} size={16} color="var(--color-textSecondary)" /> : null}
      </div>
      {known ? (
        <ConditionLine condition={user.condition} />
      ) : (
        <span className={styles.muted}>{onEdit ? t('userProfile.condition.set') : t('userProfile.condition.notSet')}</span>
      )}
      <Description text={user.conditionDescription} />
    </>
  );
  if (!onEdit) return <div className={styles.conditionTile}>{content}</div>;
  return (
    <button type="button" className={styles.conditionTile} onClick={onEdit} data-testid="profile-condition-tile">
      {content}
    </button>
  );
}

import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { addCircleOutline, closeCircleOutline } from 'ionicons/icons';
import { IconButton } from '@/components/ui/IconButton';
import { Icon } from '@/components/ui/Icon';
import { BeltColorDot } from '@/features/belts/BeltColorDot';
import { formatAwarded } from '@/features/graduations/GraduationTimeline';
import { useSignupGraduationsStore } from '@/stores/signupGraduationsStore';
import { graduationFormPath } from './signupRules';
import styles from './Signup.module.css';

export interface SignupGraduationsProps {
  /** The date of birth typed so far: the form picks the belt category from it. */
  birthday: string;
  error?: string;
}

/** The belts a new member has earned so far, added one by one before the account exists. */
export function SignupGraduations({ birthday, error }: SignupGraduationsProps) {
  const { t } = useTranslation('auth');
  const navigate = useNavigate();
  const graduations = useSignupGraduationsStore((state) => state.graduations);
  const remove = useSignupGraduationsStore((state) => state.removeGraduation);
  return (
    <section className={styles.graduations} aria-labelledby="signup-graduations-title">
      <h2 id="signup-graduations-title" className={styles.graduationsTitle}>
        {t('signup.graduationsTitle')}
      </h2>
      {graduations.length === 0 ? <p className={styles.graduationsEmpty}>{t('signup.noGraduations')}</p> : null}
      <ul className={styles.graduationList}>
        {graduations.map((graduation) => (
          <li key={graduation.id} className={styles.graduationRow}>
            <BeltColorDot beltColor={graduation.beltColor} size={14} outlined={graduation.beltColor === 'White'} outlineColor="var(--color-border)" />
            <span className={styles.graduationText}>
              <span>{`${graduation.sportName} — ${graduation.gradeName}`}</span>
              <span className={styles.graduationDate}>{formatAwarded(graduation.dateAwarded)}</span>
            </span>
            <IconButton
              icon={closeCircleOutline}
              label={t('signup.removeGraduation')}
              onPress={() => remove(graduation.id)}
              size={22}
              color="var(--color-textSecondary)"
            />
          </li>
        ))}
      </ul>
      <button type="button" className={styles.addGraduation} onClick={() => navigate(graduationFormPath(birthday))}>
        <Icon icon={addCircleOutline} size={20} />
        <span>{t('signup.addGraduation')}</span>
      </button>
      {error ? <p className={styles.fieldError}>{error}</p> : null}
    </section>
  );
}

import { useTranslation } from 'react-i18next';
import { alertCircleOutline, calendarClearOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { Icon } from '@/components/ui/Icon';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import { useDismiss } from '@/components/ui/navigation';
import styles from './CourseModal.module.css';

/** The class's outline while it loads (or while an occurrence is being stored). */
export function ClassSkeleton() {
  const { t } = useTranslation(['classes', 'common']);
  return (
    <div className={styles.screen}>
      <DetailHeader title={t('classScreen.fallbackTitle')} />
      <div className={styles.body} role="status" aria-busy aria-label={t('common:loading')}>
        <SkeletonPlaceholder variant="section" height={260} />
        <SkeletonPlaceholder variant="section" height={160} />
        <SkeletonPlaceholder variant="section" height={100} />
      </div>
    </div>
  );
}

/** Nothing to show: the address names no class, or the class is gone. */
export function ClassMessageView({ title, message, missing = false }: { title: string; message: string; missing?: boolean }) {
  const { t } = useTranslation(['classes', 'common']);
  const dismiss = useDismiss();
  return (
    <div className={styles.screen}>
      <DetailHeader title={t('classScreen.fallbackTitle')} />
      <div className={styles.stateView} role="alert">
        <Icon icon={missing ? calendarClearOutline : alertCircleOutline} size={56} color="var(--color-textSecondary)" />
        <h1 className={styles.stateTitle}>{title}</h1>
        <p className={styles.muted}>{message}</p>
        <Button title={t('common:buttons.back')} variant="secondary" onClick={dismiss} />
      </div>
    </div>
  );
}

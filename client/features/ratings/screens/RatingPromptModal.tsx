import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { star } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { Toast } from '@/components/ui/toast/toastStore';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { AnalyticsEvents, track } from '@/services/analytics';
import { RatingForm } from '../form/RatingForm';
import { mean } from '../logic/aggregates';
import { idParam } from '../logic/promptRules';
import { useRatingPromptStore } from '../promptStore';
import type { RatingEntry } from '../types';
import styles from '../Ratings.module.css';
import { useSubmitRating } from './useSubmitRating';

/** `/rating-prompt-modal?materialId=&classId=&title=`: rating offered when leaving a class material. */
export function RatingPromptModal() {
  const { t } = useTranslation('ratings');
  const [params] = useSearchParams();
  const materialId = idParam(params.get('materialId'));
  const classId = idParam(params.get('classId'));
  const title = params.get('title') || t('prompt.fallbackTitle');
  const dismiss = useDismiss();
  const dismissPrompt = useRatingPromptStore((s) => s.dismissPrompt);
  const { submit, saving } = useSubmitRating(classId ?? 0, materialId ?? 0, t('common.submitFailed'));

  const close = () => {
    if (materialId !== null && classId !== null) dismissPrompt(materialId, classId);
    dismiss();
  };
  useEscapeKey(close);

  const onSubmit = (entries: RatingEntry[]) => {
    if (materialId === null || classId === null) return;
    submit(
      entries,
      () => {
        void track(AnalyticsEvents.MATERIAL_RATED, {
          material_id: materialId,
          class_id: classId,
          rating: Math.round(mean(entries.map((e) => e.score)) * 10) / 10,
        });
        Toast.show({ type: 'success', title: t('prompt.toastTitle'), message: t('prompt.toastMessage') });
        dismissPrompt(materialId, classId);
        dismiss();
      },
      (message) => Toast.show({ type: 'error', title: t('common.error'), message }),
    );
  };

  return (
    <div className={styles.modalScreen}>
      <ModalHeader title={t('prompt.title')} onClose={close} />
      <div className={styles.modalScroll}>
        <div className={styles.promptHead}>
          <Icon icon={star} size={28} color="#FFB800" />
          <p className={styles.promptTitle} title={title}>
            {title}
          </p>
        </div>
        <div className={styles.body}>
          <RatingForm initial={null} onSubmit={onSubmit} saving={saving} />
        </div>
      </div>
    </div>
  );
}

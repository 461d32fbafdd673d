import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { informationCircleOutline, star, starOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { lightHaptic } from '@/utils/haptics';
import { buildEntries, hasRating, scoresOf, type Scores } from '../logic/myRating';
import { RATING_CRITERIA, type MyRating, type RatingEntry, type RatingType } from '../types';
import styles from './RatingForm.module.css';

export const FORM_STAR_SIZE = 32;
export const FORM_STAR_COLOR = '#FFB800';

interface Props {
  /** The caller's rating when there is one: the start values. */
  initial: MyRating | null | undefined;
  onSubmit: (entries: RatingEntry[]) => void;
  saving?: boolean;
}

/** Five criteria scored with stars and one comment for them all. */
export function RatingForm({ initial, onSubmit, saving = false }: Props) {
  const { t } = useTranslation('ratings');
  const [scores, setScores] = useState<Scores>(() => scoresOf(initial));
  const [comment, setComment] = useState(() => initial?.comment ?? '');
  const [error, setError] = useState<string | null>(null);
  const existed = hasRating(initial);

  const score = (type: RatingType, value: number) => {
    lightHaptic();
    setScores((current) => ({ ...current, [type]: value }));
    setError(null);
  };

  const submit = () => {
    const entries = buildEntries(scores, comment);
    if (entries.length === 0) {
      setError(t('form.required'));
      return;
    }
    onSubmit(entries);
  };

  return (
    <div className={styles.form}>
      <section className={styles.info}>
        <p className={styles.infoTitle}>
          <Icon icon={informationCircleOutline} size={18} />
          {t('form.infoTitle')}
        </p>
        <ul className={styles.infoList}>
          <li>{t('form.infoPreferred')}</li>
          <li>{t('form.infoNeedWork')}</li>
        </ul>
      </section>
      <p className={styles.intro}>{t('form.intro')}</p>
      <label className={styles.commentLabel}>
        {t('form.commentLabel')}
        <textarea
          className={styles.comment}
          value={comment}
          rows={4}
          placeholder={t('form.commentPlaceholder')}
          onChange={(event) => setComment(event.target.value)}
        />
      </label>
      <h3 className={styles.criteriaTitle}>{t('form.criteriaTitle')}</h3>
      <div className={styles.criteria} role="group" aria-label={t('form.criteriaTitle')}>
        {RATING_CRITERIA.map((type) => (
          <div key={type} className={styles.criterion} data-testid={`criterion-${type}`}>
            <p className={styles.label}>{t(`criteria.${type}`)}</p>
            <p className={styles.hint}>{t(`hints.${type}`)}</p>
            <div className={styles.stars}>
              {[1, 2, 3, 4, 5].map((value) => (
                <button
                  key={value}
                  type="button"
                  className={styles.star}
                  aria-label={`${t(`criteria.${type}`)}: ${t('common.starButton', { count: value })}`}
                  aria-pressed={scores[type] >= value}
                  onClick={() => score(type, value)}
                >
                  <Icon
                    icon={scores[type] >= value ? star : starOutline}
                    size={FORM_STAR_SIZE}
                    color={scores[type] >= value ? FORM_STAR_COLOR : 'var(--color-textSecondary)'}
                  />
                </button>
              ))}
            </div>
          </div>
        ))}
      </div>
      {error ? (
        <p className={styles.error} role="alert">
          {error}
        </p>
      ) : null}
      <Button
        title={existed ? t('form.update') : t('form.submit')}
        onClick={submit}
        loading={saving}
        disabled={saving}
        aria-busy={saving || undefined}
        fullWidth
      />
    </div>
  );
}

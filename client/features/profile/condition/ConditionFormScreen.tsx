import { useMemo, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { Button } from '@/components/ui/Button';
import { Field } from '@/components/ui/Field';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useToast } from '@/hooks/useToast';
import { clampConditionDescription, conditionDescriptionForSave, readConditionFormParams } from './conditionFormRules';
import { CONDITION_DESCRIPTION_MAX, CONDITION_OPTIONS, conditionCssColor, getConditionConfig, type Condition } from './conditions';
import { useSetUserCondition } from './queries';
import styles from './ConditionFormScreen.module.css';

/** Sets how fit a user is today, with an optional note. */
export function ConditionFormScreen() {
  const { t } = useTranslation(['profile', 'common']);
  const [searchParams] = useSearchParams();
  const params = useMemo(() => readConditionFormParams(searchParams), [searchParams]);
  const dismiss = useDismiss();
  const toast = useToast();
  useEscapeKey(dismiss);

  const save = useSetUserCondition();
  const [condition, setCondition] = useState<Condition | null>(params.condition);
  const [description, setDescription] = useState(params.description);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!condition || params.userId === null || save.isPending) return;
    try {
      await save.mutateAsync({
        userId: params.userId,
        data: { condition, description: conditionDescriptionForSave(description) },
      });
      toast.success(t('conditionForm.saved'));
      dismiss();
    } catch (failure) {
      const message = failure instanceof Error && failure.message ? failure.message : t('conditionForm.saveFailed');
      toast.error(message);
    }
  };

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('conditionForm.title')} />
      <form className={styles.body} onSubmit={submit} noValidate>
        <div className={styles.grid} role="radiogroup" aria-label={t('conditionForm.title')}>
          {CONDITION_OPTIONS.map((value) => {
            const config = getConditionConfig(value);
            if (!config) return null;
            const chosen = value === condition;
            return (
              <button
                key={value}
                type="button"
                role="radio"
                aria-checked={chosen}
                className={`${styles.option} ${chosen ? styles.chosen : ''}`}
                onClick={() => setCondition(value)}
              >
                <Icon icon={config.icon} size={28} color={conditionCssColor(config.color)} />
                <span className={styles.optionLabel}>{t(config.labelKey)}</span>
              </button>
            );
          })}
        </div>
        <Field label={t('conditionForm.description')}>
          {(control) => (
            <div className={styles.descriptionBox}>
              <textarea
                {...control}
                className={styles.textarea}
                rows={4}
                maxLength={CONDITION_DESCRIPTION_MAX}
                placeholder={t('conditionForm.descriptionPlaceholder')}
                value={description}
                onChange={(event) => setDescription(clampConditionDescription(event.target.value))}
              />
              <span className={styles.counter} aria-live="polite">
                {`${description.length}/${CONDITION_DESCRIPTION_MAX}`}
              </span>
            </div>
          )}
        </Field>
        <Button
          type="submit"
          title={t('common:buttons.save')}
          size="large"
          fullWidth
          disabled={!condition || params.userId === null}
          loading={save.isPending}
        />
      </form>
    </div>
  );
}

import { useMemo, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { Field } from '@/components/ui/Field';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { TextField } from '@/components/ui/TextField';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useToast } from '@/hooks/useToast';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useUpdateUserSportProfile } from '../queries';
import { readSportProfileFormParams } from './sportProfileRules';
import styles from '../Athletes.module.css';

/** A user's description, game plan and game style for one sport. */
export function SportProfileFormScreen() {
  const { t } = useTranslation(['athletes', 'common', 'errors']);
  const [searchParams] = useSearchParams();
  const params = useMemo(() => readSportProfileFormParams(searchParams), [searchParams]);
  const dismiss = useDismiss();
  const toast = useToast();
  useEscapeKey(dismiss);
  const save = useUpdateUserSportProfile();
  const [description, setDescription] = useState(params.description);
  const [gameplan, setGameplan] = useState(params.gameplan);
  const [gameStyle, setGameStyle] = useState(params.gameStyle);
  const usable = params.userId !== null && params.sportSlug !== '';

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!usable || save.isPending) return;
    try {
      await save.mutateAsync({ userId: params.userId!, sportSlug: params.sportSlug, data: { description, gameplan, gameStyle } });
      void track(AnalyticsEvents.SPORT_PROFILE_CREATED, { sport_id: params.sportSlug });
      toast.success(t('sportProfiles.form.saved'));
      dismiss();
    } catch (failure) {
      const message = failure instanceof Error && failure.message ? failure.message : t('errors:http.default');
      Alert.alert(t('common:errors.title'), message);
    }
  };

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('sportProfiles.form.title', { sportName: params.sportName })} />
      <div className={styles.scroll}>
        <form className={styles.form} onSubmit={submit} noValidate>
          <Field label={t('sportProfiles.form.description')}>
            {(control) => (
              <textarea
                {...control}
                className={styles.textarea}
                rows={4}
                placeholder={t('sportProfiles.form.descriptionPlaceholder')}
                value={description}
                onChange={(event) => setDescription(event.target.value)}
              />
            )}
          </Field>
          <Field label={t('sportProfiles.form.gameplan')}>
            {(control) => (
              <textarea
                {...control}
                className={styles.textarea}
                rows={4}
                placeholder={t('sportProfiles.form.gameplanPlaceholder')}
                value={gameplan}
                onChange={(event) => setGameplan(event.target.value)}
              />
            )}
          </Field>
          <TextField
            label={t('sportProfiles.form.gameStyle')}
            placeholder={t('sportProfiles.form.gameStylePlaceholder')}
            value={gameStyle}
            onChange={(event) => setGameStyle(event.target.value)}
          />
          <Button type="submit" title={t('common:buttons.save')} size="large" fullWidth disabled={!usable} loading={save.isPending} />
        </form>
      </div>
    </div>
  );
}

import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useSearchParams } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { TextField } from '@/components/ui/TextField';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { AnalyticsEvents, track } from '@/services/analytics';
import { NoAcademyMessage } from '../NoAcademyMessage';
import { useCreateTag, useUpdateTag } from '../queries';
import { TAG_COLORS, tagSlug } from './tagRules';
import shared from '../Materials.module.css';
import styles from './Tags.module.css';

const positive = (text: string | null) => {
  const value = Number(text);
  return text && Number.isInteger(value) && value > 0 ? value : null;
};

/** `/tag-form`: creates an academy tag, or edits one from the values in the address. */
export function TagFormScreen() {
  const { t } = useTranslation(['materials', 'common']);
  const dismiss = useDismiss();
  useEscapeKey(dismiss);
  const [params] = useSearchParams();
  const academyId = useActiveAcademyId();
  const tagId = positive(params.get('id'));
  return (
    <div className={shared.modalScreen}>
      <ModalHeader title={tagId !== null ? t('tagForm.editTitle') : t('tagForm.createTitle')} />
      {academyId === null ? <NoAcademyMessage /> : <TagForm academyId={academyId} tagId={tagId} params={params} />}
    </div>
  );
}

function TagForm({ academyId, tagId, params }: { academyId: number; tagId: number | null; params: URLSearchParams }) {
  const { t } = useTranslation(['materials', 'common']);
  const navigate = useNavigate();
  const dismiss = useDismiss();
  const create = useCreateTag(academyId);
  const update = useUpdateTag(academyId);
  const editing = tagId !== null;
  const [label, setLabel] = useState(editing ? (params.get('label') ?? '') : '');
  const [color, setColor] = useState(editing ? (params.get('color') ?? '') : '');
  const [active, setActive] = useState(params.get('is_active') !== 'false');
  const [error, setError] = useState<string | null>(null);
  const fromMaterial = params.get('fromMaterial') === 'true';
  const redirectTo = params.get('redirectTo');
  const slug = params.get('name');
  const saving = create.isPending || update.isPending;

  const leave = () => (redirectTo ? navigate(redirectTo, { replace: true }) : dismiss());
  const failed = (failure: unknown, fallback: string) =>
    Alert.alert(t('common:toast.error'), errorMessageOr(failure, fallback), [{ text: t('common:buttons.ok') }]);

  const submit = () => {
    const text = label.trim();
    if (text.length < 2) {
      setError(t('tagForm.nameRequired'));
      return;
    }
    if (!editing) {
      create.mutate(
        { label: text, name: tagSlug(text), ...(color ? { color } : {}) },
        {
          onSuccess: (tag) => {
            void track(AnalyticsEvents.TAG_CREATED, { tag_name: tag?.name ?? tagSlug(text) });
            if (fromMaterial) leave();
            else Alert.alert(t('common:toast.success'), t('tagForm.created'), [{ text: t('common:buttons.ok'), onPress: leave }]);
          },
          onError: (failure) => failed(failure, t('tagForm.createFailed')),
        },
      );
      return;
    }
    update.mutate(
      { id: tagId, data: { label: text, color, is_active: active } },
      {
        onSuccess: () => Alert.alert(t('common:toast.success'), t('tagForm.updated'), [{ text: t('common:buttons.ok'), onPress: dismiss }]),
        onError: (failure) => failed(failure, t('tagForm.updateFailed')),
      },
    );
  };

  return (
    <>
      <div className={shared.modalScroll}>
        <form
          className={shared.body}
          noValidate
          onSubmit={(event) => {
            event.preventDefault();
            submit();
          }}
        >
          <TextField
            label={t('tagForm.name')}
            placeholder={t('tagForm.namePlaceholder')}
            value={label}
            error={error}
            onChange={(event) => {
              setLabel(event.target.value);
              setError(null);
            }}
          />
          {editing && slug ? <p className={shared.muted}>{t('tagForm.identifier', { slug })}</p> : null}
          <p className={shared.sectionTitle}>{t('tagForm.color')}</p>
          <div className={styles.swatches} role="radiogroup" aria-label={t('tagForm.color')}>
            {TAG_COLORS.map((swatch) => (
              <button
                key={swatch}
                type="button"
                role="radio"
                aria-checked={color === swatch}
                aria-label={swatch}
                className={styles.swatch}
                style={{ background: swatch }}
                onClick={() => setColor(swatch)}
              />
            ))}
          </div>
          <button type="button" role="radio" aria-checked={color === ''} className={styles.noColor} onClick={() => setColor('')}>
            {t('tagForm.noColor')}
          </button>
          {editing ? (
            <label className={styles.switchRow}>
              <span>{t('tagForm.active')}</span>
              <input type="checkbox" role="switch" checked={active} onChange={(event) => setActive(event.target.checked)} />
            </label>
          ) : null}
          <button type="submit" hidden aria-hidden tabIndex={-1} />
        </form>
      </div>
      <div className={shared.footerBar}>
        <Button title={t('common:buttons.cancel')} variant="secondary" disabled={saving} onClick={dismiss} />
        <Button title={t('common:buttons.save')} loading={saving} disabled={saving} onClick={submit} />
      </div>
    </>
  );
}

import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '@/components/ui/Button';
import { Config } from '@/constants/Config';
import { Field } from '@/components/ui/Field';
import { TextField } from '@/components/ui/TextField';
import { TagPicker } from '../tags/TagPicker';
import type { MaterialInput } from '../types';
import { isValidYouTubeUrl } from '../video/youtube';
import { YouTubePlayer } from '../video/YouTubePlayer';
import { useMaterialDraft, useMaterialDraftStore } from './materialDraft';
import { materialBody, TITLE_MIN, validateMaterial, type MaterialFormErrors, type MaterialFormValues } from './materialFormRules';
import shared from '../Materials.module.css';
import styles from './MaterialForm.module.css';

export interface MaterialFormProps {
  academyId: number;
  /** Names the draft kept while the tag browser is open ("edit:12", "class:4", …). */
  draftKey: string;
  initial: MaterialFormValues;
  editing: boolean;
  saving: boolean;
  onSubmit: (body: MaterialInput) => void;
}

/** Title, text, video and web links, and at least one tag. */
export function MaterialForm({ academyId, draftKey, initial, editing, saving, onSubmit }: MaterialFormProps) {
  const { t } = useTranslation(['materials', 'validation']);
  const values = useMaterialDraft(draftKey, initial);
  const [errors, setErrors] = useState<MaterialFormErrors>({});

  const change = <K extends keyof MaterialFormValues>(key: K, value: MaterialFormValues[K]) => {
    useMaterialDraftStore.getState().update({ [key]: value });
    const field = key === 'tagIds' ? 'tags' : key;
    if (field in errors) setErrors((current) => ({ ...current, [field]: undefined }));
  };

  const submit = () => {
    const found = validateMaterial(values);
    setErrors(found);
    if (Object.values(found).some(Boolean)) return;
    onSubmit(materialBody(values));
  };

  const hosts = { min: TITLE_MIN, site: Config.videoHosts.site, short: Config.videoHosts.short };
  const message = (key: string | undefined) => (key ? t(key, hosts) : null);

  return (
    <form
      className={styles.form}
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        submit();
      }}
    >
      <div className={styles.fields}>
        <TextField
          label={t('form.title')}
          placeholder={t('form.titlePlaceholder')}
          value={values.title}
          error={message(errors.title)}
          onChange={(event) => change('title', event.target.value)}
        />
        <Field label={t('form.content')}>
          {(control) => (
            <textarea
              {...control}
              className={styles.textarea}
              rows={6}
              value={values.content}
              onChange={(event) => change('content', event.target.value)}
            />
          )}
        </Field>
        <TextField
          label={t('form.youtubeLink')}
          inputMode="url"
          value={values.youtubeLink}
          error={message(errors.youtubeLink)}
          onChange={(event) => change('youtubeLink', event.target.value)}
        />
        {isValidYouTubeUrl(values.youtubeLink.trim()) ? (
          <div className={styles.preview}>
            <p className={shared.sectionTitle}>{t('form.videoPreview')}</p>
            <YouTubePlayer url={values.youtubeLink.trim()} hideFooter />
          </div>
        ) : null}
        <TextField
          label={t('form.webLink')}
          inputMode="url"
          value={values.webLink}
          onChange={(event) => change('webLink', event.target.value)}
        />
        <TagPicker
          academyId={academyId}
          label={t('form.tags')}
          selectedIds={values.tagIds}
          onChange={(ids) => change('tagIds', ids)}
          onBrowse={() => useMaterialDraftStore.getState().away()}
          error={message(errors.tags)}
          canCreate
        />
      </div>
      <div className={styles.submitBar}>
        <Button
          type="submit"
          fullWidth
          disabled={saving}
          title={saving ? t('form.saving') : editing ? t('form.update') : t('form.create')}
        />
      </div>
    </form>
  );
}

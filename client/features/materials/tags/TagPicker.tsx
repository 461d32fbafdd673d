import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { closeOutline, listOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { useMaterialTags } from '../queries';
import { useMaterialTagPickerStore } from '../stores';
import type { Tag } from '../types';
import { isActiveTag } from './tagRules';
import shared from '../Materials.module.css';
import styles from './Tags.module.css';

const MAX_SUGGESTIONS = 10;

export interface TagPickerProps {
  academyId: number;
  label: string;
  selectedIds: number[];
  onChange: (ids: number[]) => void;
  /** Called just before the tag browser opens. */
  onBrowse?: () => void;
  error?: string | null;
  showSearch?: boolean;
  canCreate?: boolean;
}

/** The chosen tags as removable pills, suggestions while typing, and the full browser. */
export function TagPicker({ academyId, label, selectedIds, onChange, onBrowse, error, showSearch = false, canCreate = false }: TagPickerProps) {
  const { t } = useTranslation('materials');
  const navigate = useNavigate();
  const query = useMaterialTags(academyId);
  const [search, setSearch] = useState('');

  const tags = useMemo(() => (query.data ?? []).filter(isActiveTag), [query.data]);
  const byId = useMemo(() => new Map(tags.map((tag) => [tag.id, tag])), [tags]);
  const chosen = selectedIds.map((id) => byId.get(id)).filter((tag): tag is Tag => !!tag);

  const needle = search.trim().toLowerCase();
  const suggestions =
    needle.length >= 2
      ? tags.filter((tag) => !selectedIds.includes(tag.id) && tag.label.toLowerCase().includes(needle)).slice(0, MAX_SUGGESTIONS)
      : [];

  const browse = () => {
    onBrowse?.();
    useMaterialTagPickerStore.getState().open({ selectedTagIds: selectedIds, academyId, canCreateTags: canCreate, onSelect: onChange });
    navigate('/tag-browse');
  };

  return (
    <div className={styles.picker} role="group" aria-label={label}>
      <p className={styles.pickerLabel}>{label}</p>
      {query.isPending ? <p className={shared.muted}>{t('tagPicker.loading')}</p> : null}
      {query.isError ? (
        <p className={shared.danger} role="alert">
          {t('tagPicker.loadFailed')}: {errorMessageOr(query.error, t('tagPicker.genericError'))}
        </p>
      ) : null}
      {chosen.length > 0 ? (
        <>
          <p className={shared.muted}>{t('tagPicker.selected', { count: chosen.length })}</p>
          <div className={shared.pills}>
            {chosen.map((tag) => (
              <button
                key={tag.id}
                type="button"
                className={shared.pillButton}
                aria-label={t('tagPicker.remove', { label: tag.label })}
                onClick={() => onChange(selectedIds.filter((id) => id !== tag.id))}
              >
                {tag.color ? <span className={shared.dot} style={{ background: tag.color }} /> : null}
                {tag.label}
                <Icon icon={closeOutline} size={14} />
              </button>
            ))}
          </div>
        </>
      ) : null}
      {showSearch ? (
        <>
          <input
            type="search"
            className={shared.search}
            aria-label={t('tagBrowse.searchPlaceholder')}
            placeholder={t('tagBrowse.searchPlaceholder')}
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
          {suggestions.length > 0 ? (
            <>
              <p className={shared.sectionTitle}>{t('tagPicker.suggestions')}</p>
              <div className={shared.pills}>
                {suggestions.map((tag) => (
                  <button
                    key={tag.id}
                    type="button"
                    className={shared.pillButton}
                    onClick={() => {
                      onChange([...selectedIds, tag.id]);
                      setSearch('');
                    }}
                  >
                    {tag.label}
                  </button>
                ))}
              </div>
            </>
          ) : null}
        </>
      ) : null}
      <button type="button" className={shared.action} onClick={browse}>
        <Icon icon={listOutline} size={16} />
        {t('tagPicker.browse')}
      </button>
      {error ? (
        <p className={styles.error} role="alert">
          {error}
        </p>
      ) : null}
    </div>
  );
}

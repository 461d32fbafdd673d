import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { addOutline, checkbox, squareOutline, swapVerticalOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useMaterialTags } from '../queries';
import { useMaterialTagPickerStore } from '../stores';
import type { Tag } from '../types';
import { byLabel, byNewest, isAcademyTag, isActiveTag, matchesTagQuery } from './tagRules';
import shared from '../Materials.module.css';
import styles from './Tags.module.css';

/** `/tag-browse`: every active tag, to check and confirm for the picker that opened it. */
export function TagBrowseScreen() {
  const { t } = useTranslation('materials');
  const navigate = useNavigate();
  const dismiss = useDismiss();
  useEscapeKey(dismiss);
  const { selectedTagIds, academyId, canCreateTags, onSelect } = useMaterialTagPickerStore();
  const query = useMaterialTags(academyId);
  const [chosen, setChosen] = useState<number[]>(selectedTagIds);
  const [search, setSearch] = useState('');
  const [newestFirst, setNewestFirst] = useState(false);
  const [saving, setSaving] = useState(false);

  // The tag form opened from here replaces this screen: the choice waits in the store.
  useEffect(() => {
    useMaterialTagPickerStore.setState({ selectedTagIds: chosen });
  }, [chosen]);

  const { academyTags, systemTags, total } = useMemo(() => {
    const active = (query.data ?? []).filter(isActiveTag);
    const shown = active.filter((tag) => matchesTagQuery(tag, search));
    return {
      academyTags: shown.filter(isAcademyTag).sort(newestFirst ? byNewest : byLabel),
      systemTags: shown.filter((tag) => !isAcademyTag(tag)).sort(byLabel),
      total: active.length,
    };
  }, [query.data, search, newestFirst]);

  const toggle = (id: number) => setChosen((ids) => (ids.includes(id) ? ids.filter((other) => other !== id) : [...ids, id]));
  const confirm = async () => {
    setSaving(true);
    try {
      await onSelect(chosen);
    } finally {
      setSaving(false);
    }
    dismiss();
  };

  const row = (tag: Tag, system: boolean) => {
    const on = chosen.includes(tag.id);
    return (
      <li key={tag.id}>
        <button type="button" role="checkbox" aria-checked={on} className={shared.checkRow} onClick={() => toggle(tag.id)}>
          {tag.color ? <span className={shared.dot} style={{ background: tag.color }} /> : null}
          <span className={`${shared.grow} ${system ? shared.secondaryText : ''}`}>{tag.label}</span>
          <Icon icon={on ? checkbox : squareOutline} size={20} color={on ? 'var(--color-primary)' : 'var(--color-textSecondary)'} />
        </button>
      </li>
    );
  };

  return (
    <div className={shared.modalScreen}>
      <ModalHeader title={t('tagBrowse.title', { count: total })} />
      <div className={shared.modalScroll}>
        <div className={shared.body}>
          <p className={shared.muted}>{chosen.length > 0 ? t('tagPicker.selected', { count: chosen.length }) : t('tagBrowse.noneSelected')}</p>
          <input
            type="search"
            className={shared.search}
            aria-label={t('tagBrowse.searchPlaceholder')}
            placeholder={t('tagBrowse.searchPlaceholder')}
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
          <div className={styles.toolbar}>
            <button type="button" className={shared.action} onClick={() => setNewestFirst((value) => !value)}>
              <Icon icon={swapVerticalOutline} size={16} />
              {newestFirst ? t('tagBrowse.sortNewest') : t('tagBrowse.sortAlphabetical')}
            </button>
            {canCreateTags ? (
              <button type="button" className={shared.action} onClick={() => navigate('/tag-form?fromMaterial=true')}>
                <Icon icon={addOutline} size={16} />
                {t('tagForm.createTitle')}
              </button>
            ) : null}
          </div>
          {query.isPending ? <p className={shared.muted}>{t('tagPicker.loading')}</p> : null}
          {canCreateTags || academyTags.length > 0 ? (
            <>
              <h2 className={shared.sectionTitle}>{t('tagBrowse.academyTags')}</h2>
              {academyTags.length === 0 ? (
                <div>
                  <p className={shared.cardTitle}>{t('tagBrowse.noTags')}</p>
                  <p className={shared.muted}>{t('tagBrowse.noTagsHint')}</p>
                </div>
              ) : (
                <ul className={shared.list}>{academyTags.map((tag) => row(tag, false))}</ul>
              )}
            </>
          ) : null}
          {systemTags.length > 0 ? (
            <>
              <h2 className={shared.sectionTitle}>{t('tagBrowse.systemTags')}</h2>
              <ul className={shared.list}>{systemTags.map((tag) => row(tag, true))}</ul>
            </>
          ) : null}
        </div>
      </div>
      <div className={shared.footerBar}>
        <Button title={t('tagSelector.confirm')} loading={saving} onClick={() => void confirm()} />
      </div>
    </div>
  );
}

import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { checkbox, squareOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useTagSelectorStore, type TagCount } from '../stores';
import { foldText } from './tagRules';
import shared from '../Materials.module.css';

export interface TagSelectorPanelProps {
  availableTags: TagCount[];
  selectedTags: string[];
  onConfirm: (labels: string[]) => void;
  onClose: () => void;
}

/** "Filter by tag": works on a copy of the chosen labels until confirmed. */
export function TagSelectorPanel({ availableTags, selectedTags, onConfirm, onClose }: TagSelectorPanelProps) {
  const { t } = useTranslation('materials');
  useEscapeKey(onClose);
  const [chosen, setChosen] = useState<string[]>(selectedTags);
  const [search, setSearch] = useState('');
  const needle = foldText(search);
  const shown = useMemo(() => availableTags.filter((tag) => foldText(tag.label).includes(needle)), [availableTags, needle]);
  const toggle = (label: string) =>
    setChosen((labels) => (labels.includes(label) ? labels.filter((other) => other !== label) : [...labels, label]));

  const summary =
    t('tagSelector.available', { count: availableTags.length }) +
    (chosen.length > 0 ? t('tagSelector.selectedSuffix', { count: chosen.length }) : '');

  return (
    <div className={shared.modalScreen}>
      <ModalHeader title={t('tagSelector.title')} onClose={onClose} />
      <div className={shared.modalScroll}>
        <div className={shared.body}>
          <input
            type="search"
            className={shared.search}
            aria-label={t('tagBrowse.searchPlaceholder')}
            placeholder={t('tagBrowse.searchPlaceholder')}
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
          <p className={shared.muted}>{summary}</p>
          {shown.length === 0 ? (
            <p className={shared.muted}>{needle ? t('tagSelector.noneFound') : t('tagSelector.noneAvailable')}</p>
          ) : (
            <ul className={shared.list}>
              {shown.map((tag) => {
                const on = chosen.includes(tag.label);
                return (
                  <li key={tag.label}>
                    <button type="button" role="checkbox" aria-checked={on} className={shared.checkRow} onClick={() => toggle(tag.label)}>
                      <Icon icon={on ? checkbox : squareOutline} size={20} color={on ? 'var(--color-primary)' : 'var(--color-textSecondary)'} />
                      <span className={shared.grow}>{tag.label}</span>
                      <span className={shared.muted}>{tag.count}</span>
                    </button>
                  </li>
                );
              })}
            </ul>
          )}
        </div>
      </div>
      <div className={shared.footerBar}>
        {chosen.length > 0 ? <Button title={t('tagSelector.clear')} variant="secondary" onClick={() => setChosen([])} /> : null}
        <Button title={t('tagSelector.confirm')} onClick={() => onConfirm(chosen)} />
      </div>
    </div>
  );
}

/** `/tag-selector`: the panel over the screen that filled `useTagSelectorStore`. */
export function TagSelectorScreen() {
  const dismiss = useDismiss();
  const { availableTags, selectedTags, onSelect } = useTagSelectorStore();
  return (
    <TagSelectorPanel
      availableTags={availableTags}
      selectedTags={selectedTags}
      onClose={dismiss}
      onConfirm={(labels) => {
        onSelect(labels);
        dismiss();
      }}
    />
  );
}

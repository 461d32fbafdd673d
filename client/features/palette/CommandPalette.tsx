import { useEffect, useId, useMemo, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { personCircleOutline, searchOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { useActiveAcademyId, useNavigationRoles } from '@/components/navigation/seams';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { commandsForRoles, filterCommands, type PaletteCommand } from './commands';
import { useCommandPalette } from './CommandPaletteContext';
import { usePaletteMembers, type PaletteMember } from './memberSearch';
import { moveSelection, paletteRows, type PaletteRow } from './rows';
import styles from './CommandPalette.module.css';

const FOCUS_DELAY_MS = 50;

/** The palette over the whole window while it is open. */
export function CommandPalette() {
  const { isOpen, close } = useCommandPalette();
  // Mounted afresh on every opening: the query and the selection start empty.
  return isOpen ? <PaletteDialog onClose={close} /> : null;
}

function PaletteDialog({ onClose }: { onClose: () => void }) {
  const { t } = useTranslation('commandPalette');
  const navigate = useNavigate();
  const roles = useNavigationRoles();
  const academyId = useActiveAcademyId();
  const listId = useId();
  const inputRef = useRef<HTMLInputElement>(null);
  const listRef = useRef<HTMLDivElement>(null);
  const [query, setQuery] = useState('');
  const [selected, setSelected] = useState(0);

  useEscapeKey(onClose);
  useEffect(() => {
    const timer = setTimeout(() => inputRef.current?.focus(), FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, []);

  const commands = useMemo(() => commandsForRoles(roles), [roles]);
  const shown = filterCommands(commands, query, (command) => t(command.labelKey));
  const { members, isSearching } = usePaletteMembers(query, academyId, roles.isAcademyManager);
  const rows = paletteRows(shown, members);
  const current = Math.min(selected, Math.max(rows.length - 1, 0));

  useEffect(() => {
    const row = listRef.current?.querySelector<HTMLElement>(`[data-row-index="${current}"]`);
    row?.scrollIntoView?.({ block: 'nearest' });
  }, [current]);

  const activate = (row: PaletteRow | undefined) => {
    if (!row) return;
    onClose();
    void navigate(row.type === 'member' ? `/profile/${row.member.id}` : row.command.target);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      setSelected(moveSelection(current, event.key === 'ArrowDown' ? 1 : -1, rows.length));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      activate(rows[current]);
    }
  };

  const navigationRows = rows.filter((row) => row.type === 'command' && row.command.kind === 'navigation');
  const memberRows = rows.filter((row) => row.type === 'member');
  const actionRows = rows.filter((row) => row.type === 'command' && row.command.kind === 'action');
  const rowId = (index: number) => `${listId}-row-${index}`;

  const renderRow = (row: PaletteRow) => {
    const index = rows.indexOf(row);
    const isSelected = index === current;
    return (
      <div
        key={row.type === 'member' ? `member-${row.member.id}` : row.command.id}
        id={rowId(index)}
        role="option"
        aria-selected={isSelected}
        data-row-index={index}
        data-row-id={row.type === 'member' ? `member-${row.member.id}` : row.command.id}
        className={isSelected ? `${styles.row} ${styles.selected}` : styles.row}
        onMouseMove={() => setSelected(index)}
        onMouseDown={(event) => event.preventDefault()}
        onClick={() => activate(row)}
      >
        {row.type === 'member' ? <MemberRow member={row.member} /> : <CommandRow command={row.command} label={t(row.command.labelKey)} />}
      </div>
    );
  };

  return (
    <div className={styles.backdrop} onMouseDown={onClose} data-testid="command-palette-backdrop">
      <div
        className={styles.dialog}
        role="dialog"
        aria-modal="true"
        aria-label={t('title')}
        onMouseDown={(event) => event.stopPropagation()}
        data-testid="command-palette"
      >
        <div className={styles.searchBar}>
          <Icon icon={searchOutline} size={18} className={styles.searchIcon} />
          <input
            ref={inputRef}
            className={styles.input}
            value={query}
            onChange={(event) => {
              setQuery(event.target.value);
              setSelected(0);
            }}
            onKeyDown={onKeyDown}
            placeholder={t('placeholder')}
            role="combobox"
            aria-expanded="true"
            aria-controls={listId}
            aria-activedescendant={rows.length > 0 ? rowId(current) : undefined}
            autoComplete="off"
            spellCheck={false}
          />
          <kbd className={styles.escBadge}>{t('escape')}</kbd>
        </div>
        <div ref={listRef} id={listId} role="listbox" className={styles.list} aria-label={t('title')}>
          {navigationRows.length > 0 && (
            <Section title={t('sections.navigation')}>{navigationRows.map(renderRow)}</Section>
          )}
          {(memberRows.length > 0 || isSearching) && (
            <Section title={t('sections.members')} busy={isSearching} busyLabel={t('searching')}>
              {memberRows.map(renderRow)}
            </Section>
          )}
          {actionRows.length > 0 && <Section title={t('sections.actions')}>{actionRows.map(renderRow)}</Section>}
          {rows.length === 0 && !isSearching && <p className={styles.empty}>{t('noResults')}</p>}
        </div>
      </div>
    </div>
  );
}

interface SectionProps {
  title: string;
  busy?: boolean;
  busyLabel?: string;
  children: ReactNode;
}

function Section({ title, busy, busyLabel, children }: SectionProps) {
  return (
    <div role="group" aria-label={title} className={styles.section}>
      <div className={styles.sectionTitle} aria-hidden="true">
        {title}
        {busy && <span className={styles.spinner} role="status" aria-label={busyLabel} />}
      </div>
      {children}
    </div>
  );
}

function CommandRow({ command, label }: { command: PaletteCommand; label: string }) {
  return (
    <>
      <Icon icon={command.icon} size={18} className={styles.rowIcon} />
      <span className={styles.rowLabel}>{label}</span>
    </>
  );
}

function MemberRow({ member }: { member: PaletteMember }) {
  const name = `${member.firstName} ${member.lastName}`.trim();
  return (
    <>
      {member.pictureUrl ? (
        <img className={styles.avatar} src={member.pictureUrl} alt="" />
      ) : (
        <Icon icon={personCircleOutline} size={22} className={styles.rowIcon} />
      )}
      <span className={styles.rowLabel}>{name}</span>
    </>
  );
}

import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { checkmarkCircle, chevronDown, peopleOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useActiveAcademy } from '@/features/profile/useRoles';
import { roleIn } from '@/features/profile/roles';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useProfileStore } from '@/stores/profileStore';
import { initialsOf, switcherEntries, type SwitcherEntry } from './switcherRules';
import { useUserAcademies } from './queries';
import { Role } from './types';
import styles from './AcademySwitcher.module.css';
import screen from './AcademyScreens.module.css';

/** Opens the academy switcher (the agenda tab's double press and the views without access use it). */
export function useOpenAcademySwitcher(): () => void {
  return () => {
    void track(AnalyticsEvents.ACADEMY_SWITCHER_OPENED);
    useProfileStore.getState().openAcademySwitcher();
  };
}

export function AcademySwitcherButton() {
  const { t } = useTranslation('academy');
  const academy = useActiveAcademy();
  const open = useOpenAcademySwitcher();
  return (
    <button type="button" className={styles.trigger} onClick={open}>
      <span>{academy?.name || t('switcher.choose')}</span>
      <Icon icon={chevronDown} size={16} />
    </button>
  );
}

function roleLabel(t: (key: string) => string, role: Role | null): string {
  switch (role) {
    case Role.Owner:
      return t('roles.owner');
    case Role.Professor:
      return t('roles.professor');
    case Role.Student:
      return t('roles.student');
    case Role.Admin:
      return t('roles.admin');
    default:
      return t('roles.member');
  }
}

/** The sheet listing the user's academies; drawn while the profile store says it is open. */
export function AcademySwitcherSheet() {
  const isOpen = useProfileStore((state) => state.isAcademySwitcherOpen);
  if (!isOpen) return null;
  return <OpenSwitcher />;
}

function OpenSwitcher() {
  const { t } = useTranslation('academy');
  const navigate = useNavigate();
  const user = useProfileStore((state) => state.user);
  const activeAcademyId = useProfileStore((state) => state.activeAcademyId);
  const active = useActiveAcademy();
  const { academies } = useUserAcademies();
  const close = () => useProfileStore.getState().closeAcademySwitcher();
  useEscapeKey(close);
  const entries = switcherEntries(
    academies,
    active && activeAcademyId !== null ? { academy: active, role: roleIn(user, active.id) } : null,
  );

  const choose = (entry: SwitcherEntry) => {
    void track(AnalyticsEvents.ACADEMY_SWITCHED, { academy_id: entry.academy.id, academy_name: entry.academy.name });
    useProfileStore.getState().setActiveAcademy(entry.academy.id, entry.academy);
    close();
    navigate('/(app)/(tabs)', { replace: true });
  };

  return (
    <div className={styles.backdrop} onClick={close}>
      <div
        className={styles.sheet}
        role="dialog"
        aria-modal="true"
        aria-label={t('switcher.title')}
        onClick={(event) => event.stopPropagation()}
      >
        <ModalHeader title={activeAcademyId === null ? t('switcher.choose') : t('switcher.title')} onClose={close} />
        <ul className={`${screen.list} ${styles.entries}`}>
          {entries.map((entry) => (
            <li key={entry.academy.id}>
              <button
                type="button"
                className={`${screen.listItem} ${entry.academy.id === activeAcademyId ? screen.listItemActive : ''}`}
                aria-current={entry.academy.id === activeAcademyId ? 'true' : undefined}
                onClick={() => choose(entry)}
              >
                {entry.academy.profilePictureUrl ? (
                  <img className={screen.avatar} src={entry.academy.profilePictureUrl} alt="" />
                ) : (
                  <span className={screen.avatar}>{initialsOf(entry.academy.name)}</span>
                )}
                <span className={screen.grow}>
                  {entry.showRole ? `${entry.academy.name} • ${roleLabel(t, entry.role)}` : entry.academy.name}
                </span>
                {entry.academy.id === activeAcademyId ? <Icon icon={checkmarkCircle} size={22} color="var(--color-primary)" /> : null}
              </button>
            </li>
          ))}
          {activeAcademyId !== null ? (
            <li>
              <button
                type="button"
                className={screen.listItem}
                onClick={() => {
                  close();
                  navigate('/academy-members');
                }}
              >
                <Icon icon={peopleOutline} size={22} />
                <span className={screen.grow}>{t('members:academyMembers.title')}</span>
              </button>
            </li>
          ) : null}
          <li>
            <button
              type="button"
              className={screen.listItem}
              onClick={() => {
                close();
                navigate('/join-academy');
              }}
            >
              <span className={screen.avatar}>+</span>
              <span className={screen.grow}>{t('switcher.join')}</span>
            </button>
          </li>
        </ul>
      </div>
    </div>
  );
}

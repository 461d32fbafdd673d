import { useState, type ReactNode } from 'react';
import { MemberAttendanceCard } from '@/features/attendance/statistics/ProfileSections';
import type { User } from '@/features/users/types';
import { useCanViewUserFederationLicenses } from '@/features/athletes/permissions';
import { useUserSportProfiles } from '@/features/athletes/queries';
import { AcademyCard } from './AcademyCard';
import { FighterProfileLink, LicensesLink, SportProfilesCard } from './AthleteLinks';
import { ConditionCard } from './ConditionCard';
import { ContactButtons } from './ContactButtons';
import { GradesCard } from './GradesCard';
import { GraduationsLink } from './GraduationsLink';
import { HeaderBand } from './HeaderBand';
import { AcademyRoleCard, ContactCard, PersonalInfoCard } from './InfoCards';
import { ExcludeCard, ManagedAccountCard } from './MemberActions';
import { narrowSections, type NarrowSection, type Viewer } from './memberProfileRules';
import type { useMemberProfileActions } from './useMemberProfileActions';
import styles from './MemberProfile.module.css';

export interface MemberProfileLayoutProps {
  user: User;
  name: string;
  viewer: Viewer;
  actions: ReturnType<typeof useMemberProfileActions>;
  onBack: () => void;
}

/** Mobile and tablet: the header band, then one card per section the rules allow. */
export function MemberProfileNarrow({ user, name, viewer, actions, onBack }: MemberProfileLayoutProps) {
  const [scrollY, setScrollY] = useState(0);
  const licenses = useCanViewUserFederationLicenses(user.id);
  const sportProfiles = useUserSportProfiles(user.id).data ?? [];
  const sections: Record<NarrowSection, () => ReactNode> = {
    contactButtons: () => <ContactButtons phone={user.phoneNumber ?? ''} />,
    managedAccount: () => <ManagedAccountCard actions={actions} />,
    excludeAction: () => <ExcludeCard actions={actions} />,
    condition: () => <ConditionCard user={user} />,
    graduations: () => <GraduationsLink userId={user.id} />,
    licenses: () => <LicensesLink userId={user.id} canEdit={licenses.canEdit} />,
    fighterProfile: () => <FighterProfileLink userId={user.id} />,
    sportProfiles: () => <SportProfilesCard profiles={sportProfiles} />,
    grades: () => <GradesCard user={user} />,
    academy: () => <AcademyCard user={user} viewerIsOwner={viewer.isOwner} />,
    attendance: () => <MemberAttendanceCard userId={user.id} isManager={viewer.isManager} initialPeriod="total" />,
    contact: () => <ContactCard user={user} />,
    personal: () => <PersonalInfoCard user={user} />,
    academyRole: () => <AcademyRoleCard user={user} academyId={viewer.academyId} />,
  };
  return (
    <div className={styles.screen} onScroll={(event) => setScrollY(event.currentTarget.scrollTop)} data-testid="member-profile-narrow">
      <HeaderBand user={user} name={name} scrollY={scrollY} onBack={onBack} />
      <div className={styles.cards}>
        {narrowSections(user, viewer, { canViewLicenses: licenses.canView, hasSportProfiles: sportProfiles.length > 0 }).map((section) => (
          <div key={section} style={{ display: 'contents' }}>
            {sections[section]()}
          </div>
        ))}
      </div>
    </div>
  );
}

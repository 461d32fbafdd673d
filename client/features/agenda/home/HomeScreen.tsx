import { useState } from 'react';
import { withMembershipGate } from '@/features/academies/MembershipGate';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { AnalyticsEvents, track } from '@/services/analytics';
import { ScheduleView } from '../calendar/ScheduleView';
import { EnrolledListView } from '../enrollments/EnrolledListView';
import { useTasks } from '../tasks/queries';
import { TodoListView } from '../tasks/TodoListView';
import { HomeTabs, type HomeTab } from './HomeTabs';
import { useHomeFocusRefresh } from './useHomeFocusRefresh';
import styles from './Home.module.css';

function HomeTabsScreen() {
  const academyId = useActiveAcademyId();
  const taskCount = useTasks(academyId).data?.count;
  const [tab, setTab] = useState<HomeTab>('schedule');

  const choose = (next: HomeTab) => {
    if (next === tab) return;
    setTab(next);
    void track(AnalyticsEvents.AGENDA_TAB_SWITCHED, { tab: next });
  };

  return (
    <div className={styles.screen} data-testid="home-screen">
      <HomeTabs value={tab} onChange={choose} taskCount={taskCount} />
      <div id="home-tab-panel" role="tabpanel" aria-labelledby={`home-tab-${tab}`} className={styles.panel}>
        {tab === 'schedule' ? <ScheduleView /> : null}
        {tab === 'enrollments' ? <EnrolledListView /> : null}
        {tab === 'todo' ? <TodoListView /> : null}
      </div>
    </div>
  );
}

// The gate shows what a user without an active membership can do, and the
// academy switcher to members of several academies.
const GatedHome = withMembershipGate(HomeTabsScreen);

/** The home tab: the academy's schedule, the user's classes and tasks. */
export function HomeScreen() {
  useHomeFocusRefresh();
  return <GatedHome />;
}

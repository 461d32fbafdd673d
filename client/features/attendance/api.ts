import { attendanceMarkingApi } from './marking/api';
import { attendanceStatisticsApi } from './statistics/api';

/** Every attendance call but the QR check-in ones: hand marking and the members' statistics. */
export const attendanceApi = { ...attendanceMarkingApi, ...attendanceStatisticsApi };

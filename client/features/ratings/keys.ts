export const ratingKeys = {
  mine: (classId: number, materialId: number) => ['material-rating', classId, materialId] as const,
  classStats: (classId: number, materialId: number) => ['material-rating-stats', classId, materialId] as const,
  academyAverage: (academyId: number, materialId: number) => ['material-academy-ratings', academyId, materialId] as const,
  overview: (academyId: number, materialId: number) => ['material-rating-overview', academyId, materialId] as const,
  classesList: (academyId: number, materialId: number, page: number, limit: number) =>
    ['material-classes-list', academyId, materialId, page, limit] as const,
  studentsList: (academyId: number, materialId: number, page: number, limit: number) =>
    ['material-students-list', academyId, materialId, page, limit] as const,
  classStudents: (academyId: number, materialId: number, classId: number) =>
    ['material-class-students', academyId, materialId, classId] as const,
  studentClasses: (academyId: number, materialId: number, userId: number) =>
    ['material-student-classes', academyId, materialId, userId] as const,
  classAverage: (classId: number) => ['class-rating-average', classId] as const,
  classSummary: (classId: number) => ['class-students-summary', classId] as const,
  studentInClass: (classId: number, studentId: number) => ['student-ratings', classId, studentId] as const,
  ratedClasses: (academyId: number, pageSize: number) => ['owner-classes-paginated', academyId, pageSize, 'rated'] as const,
};

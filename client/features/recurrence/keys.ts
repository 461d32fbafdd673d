// Query keys of the recurrence rules. The class mutations refresh the two
// rule lists by these exact values, so they keep their shape.
export const ruleKeys = {
  rules: (academyId: number) => ['recurrence-rules', academyId] as const,
  ownerRules: (academyId: number) => ['owner-recurrence-rules', academyId] as const,
  classesByRule: (academyId: number, ruleId: number) => ['classes-by-rule', academyId, ruleId] as const,
  autoEnroll: (academyId: number, ruleId: number) => ['auto-enroll-students', academyId, ruleId] as const,
};

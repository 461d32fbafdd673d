export const REQUIRED_LANGUAGES: string[];
export const REFERENCE_LANGUAGE: string;

export interface KeyUse {
  key: string;
  namespaces: string[];
  path: string;
  line: number;
}

export interface CheckResult {
  faults: { invalid: string[]; duplicates: string[]; missing: string[]; placeholders: string[] };
  lacking: Record<string, string[]>;
}

export interface Project {
  resources: Record<string, Record<string, string>>;
  sources: { file: string; text: string }[];
}

export function parseJsonStrict(text: string): { value: unknown; duplicates: string[] };
export function flattenLeaves(tree: unknown, prefix?: string, out?: Map<string, unknown>): Map<string, unknown>;
export function placeholdersOf(text: string): string[];
export function hasKey(tree: unknown, path: string): boolean;
export function extractKeys(source: string): KeyUse[];
export function checkProject(project: Project): CheckResult;
export function loadProject(root: string): Project;
export function formatReport(result: CheckResult): string;
export function hasFaults(result: CheckResult): boolean;

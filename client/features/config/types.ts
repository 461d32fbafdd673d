/** The service configuration that drives the version gate. */
export interface ServiceConfig {
  maintenance: boolean;
  maintenanceMessage?: string | null;
  /** The newest client version, "major.minor.patch". */
  androidAppLastVersion: string;
  /** The oldest client version that may still be used. */
  androidAppLastMandatoryVersion: string;
}

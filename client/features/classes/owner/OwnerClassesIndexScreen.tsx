import { Navigate } from 'react-router';

// The academy's classes open on the stored ones; the recurring rules have no
// server side yet and stay a screen of their own.
export function OwnerClassesIndexScreen() {
  return <Navigate to="/owner/classes/created-classes" replace />;
}

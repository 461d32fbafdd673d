import { Avatar } from '@/components/ui/Avatar';
import { apiAddress } from '@/features/academies/pictures';
import { fullName, type Member } from './types';

/** The member's photo (or the person symbol) in a ring of their belt. */
export function MemberAvatar({ member }: { member: Pick<Member, 'firstName' | 'lastName' | 'profilePictureUrl' | 'beltColor'> }) {
  return (
    <Avatar
      size={40}
      photoUrl={member.profilePictureUrl ? apiAddress(member.profilePictureUrl) : null}
      beltColor={member.beltColor}
      label={fullName(member)}
    />
  );
}

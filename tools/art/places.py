"""Pictures of this group."""

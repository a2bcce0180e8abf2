/*
 * Accepts a type code only when it equals the object's own.
 */
#include <Flattenable.h>

BFlattenable::~BFlattenable()
{
}

bool
BFlattenable::AllowsTypeCode(type_code code) const
{
	return code == TypeCode();
}

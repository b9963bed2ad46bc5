-- The checks of a name the interface dialogs take (a property, a service, a signal or one of
-- their parameters): what is wrong with it, nil when nothing is. "noun" names what it is in the
-- message, "taken" holds the names already used (each true or what has it).
local names = {}

local keywords = {}
for word in ([[and break do else elseif end false for function goto if in local nil not or
  repeat return then true until while]]):gmatch('%a+') do keywords[word] = true end

function names.problem(name, noun, taken)
  if name == '' then return '请输入' .. noun .. '名称。' end
  if not name:match('^[%a_][%w_]*$') then
    return '名称须以字母或下划线开头，只含字母、数字和下划线。'
  end
  if keywords[name] then return '“' .. name .. '”是脚本关键字，不能作名称。' end
  if taken ~= nil and taken[name] then
    local owner = type(taken[name]) == 'string' and taken[name] or noun
    return owner .. '“' .. name .. '”已存在。'
  end
  return nil
end

-- The text of the edit, without the blanks around it.
function names.text(m, key)
  local _, typed = m.member[key].getText()
  typed = typed or ''
  return (typed:gsub('^%s+', ''):gsub('%s+$', ''))
end

-- The names of the record's children as a set, each mapped to its "noun" when it has one.
function names.taken(value, key)
  local taken = {}
  local listed = value.at(key)
  if listed ~= nil and listed.isValid() then
    for i = 0, listed.count() - 1 do
      local child = listed.at(i)
      taken[child.keyword()] = child.getString('noun') or true
    end
  end
  return taken
end

return names

#include "FormCorpus.h"

namespace migwizard::bench {

namespace {

std::string PlainControl(int n) {
  const std::string id = std::to_string(n);
  switch (n % 3) {
    case 0:
      return "  object Label" + id + ": TLabel\r\n    Left = 8\r\n    Top = " + id +
             "\r\n    Width = 120\r\n    Height = 13\r\n    Caption = 'Customer " + id +
             ":'\r\n  end\r\n";
    case 1:
      return "  object Edit" + id + ": TDBEdit\r\n    Left = 136\r\n    Top = " + id +
             "\r\n    Width = 200\r\n    Height = 21\r\n    DataField = 'NAME'\r\n" +
             "    DataSource = dsMain\r\n    Anchors = [akLeft, akTop, akRight]\r\n" +
             "    TabOrder = " + id + "\r\n  end\r\n";
    default:
      return "  object Grid" + id + ": TDBGrid\r\n    Left = 8\r\n    Top = " + id +
             "\r\n    Width = 400\r\n    Height = 200\r\n    DataSource = dsMain\r\n" +
             "    Columns = <\r\n      item\r\n        Expanded = False\r\n" +
             "        FieldName = 'ID'\r\n        Width = 40\r\n        Visible = True\r\n" +
             "      end\r\n      item\r\n        Expanded = False\r\n" +
             "        FieldName = 'NAME'\r\n        Title.Caption = 'Name'\r\n" +
             "        Visible = True\r\n      end>\r\n  end\r\n";
  }
}

std::string Dataset(int n) {
  const std::string id = std::to_string(n);
  if (n % 2 == 1) {
    return "  object Table" + id + ": TTable\r\n    DatabaseName = 'MyAlias'\r\n" +
           "    TableName = 'CUSTOMER'\r\n    IndexFieldNames = 'ID'\r\n    Left = 40\r\n" +
           "    Top = " + id + "\r\n  end\r\n";
  }
  return "  object Query" + id + ": TQuery\r\n    DatabaseName = 'MyAlias'\r\n" +
         "    SQL.Strings = (\r\n      'select ID, NAME, CITY'\r\n      'from CUSTOMER'\r\n" +
         "      'where ID = :ID'\r\n      'order by NAME')\r\n    Left = 40\r\n    Top = " + id +
         "\r\n    ParamData = <\r\n      item\r\n        DataType = ftInteger\r\n" +
         "        Name = 'ID'\r\n        ParamType = ptInput\r\n      end>\r\n" +
         "    object Query" + id + "ID: TIntegerField\r\n      FieldName = 'ID'\r\n    end\r\n" +
         "    object Query" + id + "NAME: TStringField\r\n      FieldName = 'NAME'\r\n" +
         "      Size = 40\r\n    end\r\n  end\r\n";
}

}  // namespace

std::string GenerateFormText(std::size_t size, int controlsPerObject) {
  std::string text =
      "object frmMain: TfrmMain\r\n  Left = 192\r\n  Top = 114\r\n  Caption = 'Orders'\r\n"
      "  ClientHeight = 480\r\n  ClientWidth = 640\r\n";
  text.reserve(size + 4096);
  for (int n = 0; text.size() < size; ++n) {
    text += (n % (controlsPerObject + 1) == 0) ? Dataset(n) : PlainControl(n);
  }
  return text + "end\r\n";
}

}  // namespace migwizard::bench

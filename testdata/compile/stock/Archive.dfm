object frmArchive: TfrmArchive
  Left = 240
  Top = 160
  Caption = 'Archive'
  ClientHeight = 120
  ClientWidth = 320
  object Database1: TDatabase
    DatabaseName = 'ARCHIVE'
    DriverName = 'STANDARD'
    LoginPrompt = False
    Left = 24
    Top = 16
  end
  object Transaction: TIBTransaction
    Left = 24
    Top = 72
  end
  object tblArchive: TTable
    DatabaseName = 'ARCHIVE'
    TableName = 'ARCHIVE'
    Left = 104
    Top = 16
  end
end

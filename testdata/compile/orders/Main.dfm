object frmMain: TfrmMain
  Left = 240
  Top = 160
  Caption = 'Orders'
  ClientHeight = 120
  ClientWidth = 320
  object lblCount: TLabel
    Left = 16
    Top = 16
    Width = 120
    Height = 13
    Caption = '0 orders'
  end
  object btnOpen: TButton
    Left = 16
    Top = 48
    Width = 75
    Height = 25
    Caption = 'Open'
    TabOrder = 0
    OnClick = btnOpenClick
  end
  object Database1: TDatabase
    DatabaseName = 'MAINDB'
    DriverName = 'INTRBASE'
    LoginPrompt = False
    Left = 200
    Top = 16
  end
  object qryCount: TQuery
    DatabaseName = 'MAINDB'
    SQL.Strings = (
      'select count(*) from ORDERS')
    Left = 240
    Top = 16
  end
end
